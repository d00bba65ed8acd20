#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const char* const kFinalMenu = "MenuCanvas/SafeArea/FinalMenu";

// The real game from a fresh data folder, with the remote configuration at once so only the
// first launch's logo time stands between the start and the main menu.
class RaceLoop : public ::testing::Test {
protected:
    RaceLoop() : game_(MakeTempDir(), {"--remote-config", "on"}) {}

    json Ok(const json& command) {
        json answer = game_.Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game_.StderrText();
        return answer;
    }

    json Get(const std::string& component, const std::string& field, const std::string& path = "") {
        json command = {{"cmd", "get"}, {"component", component}, {"field", field}};
        if (!path.empty()) command["path"] = path;
        return Ok(command)["value"];
    }

    // The main menu faded in, with the level's track loaded behind it.
    void ReachMainMenu(const std::string& level) {
        ASSERT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game_.StderrText();
        ASSERT_TRUE(game_.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", level, 5));
        ASSERT_TRUE(game_.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10)) << "the loading screen never closed";
        ASSERT_FALSE(Ok({{"cmd", "find"}, {"component", "Finish"}})["paths"].empty()) << level << " has no finish line";
    }

    // A finger swipes the play control to the right, as a player starts a level.
    void SwipeToPlay() {
        json swipe = Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}});
        ASSERT_TRUE(swipe.contains("rect")) << swipe.dump();
        float x = swipe["rect"][0].get<float>() + swipe["rect"][2].get<float>() * 0.2f;
        float y = swipe["rect"][1].get<float>() + swipe["rect"][3].get<float>() * 0.5f;
        Ok({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x + 250, y}}, {"seconds", 0.3}});
        ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "the race did not start";
    }

    // Full throttle: a finger held down in the middle of the screen, slid up more than the pedal's travel.
    void HoldFullThrottle() {
        json screen = Ok({{"cmd", "screen"}});
        float dpi = screen["dpi"].get<float>();
        float x = screen["width"].get<float>() * 0.5f, y = screen["height"].get<float>() * 0.7f;
        Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        Ok({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y - dpi * 1.2f}});
        Ok({{"cmd", "step"}, {"frames", 2}});
    }

    std::vector<std::string> DesignEvents() {
        std::vector<std::string> ids;
        json answer = Ok({{"cmd", "events"}, {"sink", "design"}});  // kept: the loop runs over a part of it
        for (const json& event : answer["events"]) ids.push_back(event["id"]);
        return ids;
    }

    static std::vector<std::string> Matching(const std::vector<std::string>& ids, const std::string& prefix) {
        std::vector<std::string> found;
        std::copy_if(ids.begin(), ids.end(), std::back_inserter(found),
                     [&](const std::string& id) { return id.rfind(prefix, 0) == 0; });
        return found;
    }

    DriverProcess game_;
};

TEST_F(RaceLoop, FirstLaunchEndsInTheMainMenuWithLevelOneBehindIt) {
    ReachMainMenu("Level_01");
    EXPECT_EQ(Ok({{"cmd", "store"}, {"key", "FirstLaunchMainMenu"}})["value"], 1);
    std::vector<std::string> ids = DesignEvents();
    EXPECT_EQ(Matching(ids, "FirstLaunch:"), (std::vector<std::string>{"FirstLaunch:FirstLaunch:Preload Scene",
                                                                       "FirstLaunch:FirstLaunch:WentToMainMenu"}));
    EXPECT_EQ(Get("CanvasGroup", "alpha", "RaceHud"), 0);
    EXPECT_EQ(Get("CanvasGroup", "alpha", kFinalMenu), 0);
    EXPECT_EQ(Get("GlobalVariables", "startLevel"), false);
    // Before the first level is won the garage and the map wait, and so do the later features.
    EXPECT_EQ(Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/Buttons/Skins"}})["active"], false);
    EXPECT_EQ(Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/Buttons/Collection"}})["active"], false);
    EXPECT_EQ(Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}})["active"], true);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(RaceLoop, LevelOneIsWonAtFullThrottleAndTheMenuComesBack) {
    ReachMainMenu("Level_01");
    DesignEvents();
    SwipeToPlay();
    EXPECT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 0, 1)) << "the swipe keeps the main menu on screen";
    EXPECT_TRUE(game_.WaitFor("RaceHud", "CanvasGroup", "alpha", 1, 1)) << "no race screen after the swipe";
    HoldFullThrottle();
    ASSERT_TRUE(game_.WaitFor("", "GlobalVariables", "endLevel", true, 180)) << "level 1 not finished at full throttle";
    Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", 270}, {"y", 300}});
    EXPECT_EQ(Get("GameController", "victory"), true);
    EXPECT_EQ(Get("GlobalVariables", "startLevel"), false);
    Ok({{"cmd", "step"}, {"seconds", 1.0}});

    std::vector<std::string> ids = DesignEvents();
    EXPECT_EQ(Matching(ids, "level_start:"), std::vector<std::string>{"level_start:level:1"});
    std::vector<std::string> finish = Matching(ids, "level_finish:");
    ASSERT_EQ(finish.size(), 4u) << ::testing::PrintToString(ids);
    EXPECT_EQ(finish[0], "level_finish:level:1");
    EXPECT_EQ(finish[1], "level_finish:level-1:result:win");
    EXPECT_EQ(finish[2].rfind("level_finish:level-1:time:", 0), 0u) << finish[2];
    EXPECT_EQ(finish[3], "level_finish:level-1:progress:100");
    EXPECT_EQ(Get("CanvasGroup", "alpha", kFinalMenu), 1);

    // The finish screen's last window hands back to the menu. It also advances the level
    // and pays, which comes with the finish screen itself; until then the menu reloads level 1.
    Ok({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
    ReachMainMenu("Level_01");
    EXPECT_EQ(Get("GlobalVariables", "startLevel"), false);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(RaceLoop, AFallOffTheTrackLosesTheRace) {
    ReachMainMenu("Level_01");
    SwipeToPlay();
    Ok({{"cmd", "step"}, {"seconds", 1.0}});
    DesignEvents();
    // The ground vanishes under the car: every collider of the level and the start pad.
    for (const char* type : {"HeightFieldCollider", "BoxCollider", "MeshCollider"}) {
        json found = Ok({{"cmd", "find"}, {"component", type}});  // kept: the loop runs over a part of it
        for (const json& path : found["paths"]) {
            std::string p = path;
            if (p.rfind("PlayerVehicle", 0) == 0) continue;
            game_.Send({{"cmd", "set"}, {"path", p}, {"component", type}, {"field", "enabled"}, {"value", false}});
        }
    }
    ASSERT_TRUE(game_.WaitFor("", "GlobalVariables", "endLevel", true, 10)) << "a falling car did not end the race";
    EXPECT_EQ(Get("GameController", "victory"), false);
    Ok({{"cmd", "step"}, {"frames", 2}});
    std::vector<std::string> finish = Matching(DesignEvents(), "level_finish:");
    ASSERT_EQ(finish.size(), 4u);
    EXPECT_EQ(finish[1], "level_finish:level-1:result:lose");
    EXPECT_EQ(finish[3].rfind("level_finish:level-1:progress:", 0), 0u) << finish[3];
    EXPECT_EQ(Get("GlobalVariables", "levelOfGame"), 1);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(RaceLoop, ARestartMidRaceGoesBackToTheMenuWithOnlyTheRestartEvent) {
    ReachMainMenu("Level_01");
    SwipeToPlay();
    HoldFullThrottle();
    Ok({{"cmd", "step"}, {"seconds", 3.0}});
    Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", 270}, {"y", 300}});
    Ok({{"cmd", "step"}, {"frames", 1}});
    DesignEvents();
    json tap = Ok({{"cmd", "tap"}, {"path", "RaceHud/RestartButton"}});
    EXPECT_EQ(tap["took"], true) << tap.dump();
    ReachMainMenu("Level_01");
    std::vector<std::string> ids = DesignEvents();
    EXPECT_EQ(Matching(ids, "level_restart:"), std::vector<std::string>{"level_restart:level:1"});
    EXPECT_TRUE(Matching(ids, "level_finish:").empty()) << ::testing::PrintToString(ids);
    EXPECT_EQ(Get("CanvasGroup", "alpha", kFinalMenu), 0) << "a restart shows no final menu";
    EXPECT_EQ(Get("GameController", "accessControl"), false);
    EXPECT_EQ(Get("GlobalVariables", "levelOfGame"), 1);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

}  // namespace
