// Level 5 raced against the computer opponent through the real game: the search overlay and its
// countdown, both vehicles released in the same frame, and the opponent's strength falling from
// attempt to attempt.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

// The real game on level 5: a first launch writes the progress record and the strength keys,
// then the level is set in the store and the game starts again on it.
class OpponentRace : public ::testing::Test {
protected:
    // Two launches are needed because the level is to be read at start-up. The local process lives
    // until the constructor returns, so the explicit Finish is what ends it before the second game
    // starts on the same directory.
    OpponentRace() : dataDir_(MakeTempDir()) {
        DriverProcess first(dataDir_, {"--remote-config", "on"});
        first.Send({{"cmd", "wait"}, {"path", kMainMenu}, {"component", "CanvasGroup"}, {"field", "alpha"}, {"equals", 1},
                    {"timeout", 20}});
        first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", 5}});
        // The car event's window opens by itself the first time the menu comes back past level 2; its own
        // scenario closes it (side_rewards_test.cpp). Here it counts as shown already.
        first.Send({{"cmd", "store_set"}, {"key", "FirstShowHougqiEvent"}, {"int", 2}});
        // The level is set in the running game as well as in the store, so whichever of the two is
        // saved last holds 5.
        first.Send({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", 5}});
        first.Finish();
        // The argument list is spelled out as a vector because make_unique cannot deduce a type
        // from a bare braced list.
        game_ = std::make_unique<DriverProcess>(dataDir_, std::vector<std::string>{"--remote-config", "on"});
    }

    json Ok(const json& command) {
        json answer = game_->Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game_->StderrText();
        return answer;
    }
    json Get(const std::string& component, const std::string& field, const std::string& path = "") {
        json command = {{"cmd", "get"}, {"component", component}, {"field", field}};
        if (!path.empty()) command["path"] = path;
        return Ok(command)["value"];
    }

    void ReachMainMenuOnLevel5() {
        ASSERT_TRUE(game_->WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game_->StderrText();
        ASSERT_TRUE(game_->WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", "Level_05", 5));
        ASSERT_TRUE(game_->WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10)) << "the loading screen never closed";
        ASSERT_TRUE(CloseCollectionWindow(*game_));
        // Stops the test before the race if the opponent was not set up; the checks on its mode
        // and release would mean nothing.
        ASSERT_EQ(Get("BotController", "init"), true) << "level 5 did not wire the opponent";
    }

    void SwipeToPlay() {
        json swipe = Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}});
        ASSERT_TRUE(swipe.contains("rect")) << swipe.dump();
        float x = swipe["rect"][0].get<float>() + swipe["rect"][2].get<float>() * 0.2f;
        float y = swipe["rect"][1].get<float>() + swipe["rect"][3].get<float>() * 0.5f;
        Ok({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x + 250, y}}, {"seconds", 0.3}});
        ASSERT_TRUE(game_->WaitFor("", "GameController", "accessControl", true, 2)) << "the race did not start";
    }

    // The ground vanishes under the player: the race is lost by its fall.
    void LoseByAFall() {
        // Switches off the colliders of three types, whatever object they sit on, so that nothing
        // is left to hold the car up.
        for (const char* type : {"HeightFieldCollider", "BoxCollider", "MeshCollider"}) {
            json found = Ok({{"cmd", "find"}, {"component", type}});
            for (const json& path : found["paths"]) {
                std::string p = path;
                // With position 0, rfind tests for a prefix: a path such as "PlayerVehicle/Body"
                // is skipped, so both vehicles keep their own colliders.
                if (p.rfind("PlayerVehicle", 0) == 0 || p.rfind("BotVehicle", 0) == 0) continue;
                game_->Send({{"cmd", "set"}, {"path", p}, {"component", type}, {"field", "enabled"}, {"value", false}});
            }
        }
        ASSERT_TRUE(game_->WaitFor("", "GlobalVariables", "endLevel", true, 10)) << "a falling car did not end the race";
        EXPECT_EQ(Get("GameController", "victory"), false);
        // Turned on again once the race is lost, so the start has ground under it for what
        // follows.
        game_->Send({{"cmd", "set"}, {"path", "StartPad"}, {"component", "BoxCollider"}, {"field", "enabled"}, {"value", true}});
    }

    std::string dataDir_;
    // Held by pointer because the game may be started just after the preparing launch has
    // finished, which is later than the member initialisers run.
    std::unique_ptr<DriverProcess> game_;
};

TEST_F(OpponentRace, LevelFiveCountsDownAndReleasesBothVehiclesTogether) {
    ReachMainMenuOnLevel5();
    // The camera's mask tells whether the opponent is drawn: it equals withoutBot here and must
    // equal withBot once the countdown has run.
    EXPECT_EQ(Get("GameController", "withoutBot"), Get("Camera", "cullingMask", "Main Camera"))
        << "the opponent stays hidden in the menu";
    SwipeToPlay();
    EXPECT_EQ(Get("CanvasGroup", "alpha", "RaceHud/Search"), 1);
    EXPECT_EQ(Get("Text", "text", "RaceHud/Search/Counter"), "");
    EXPECT_EQ(Ok({{"cmd", "object"}, {"path", "RaceHud/Search/Label"}})["active"], true);
    EXPECT_EQ(Get("BotAI", "playing"), true);

    struct Step {
        const char* text;
        int size;
    };
    // The texts are awaited in order while the font grows by 20 at each, from 140 to 200. Both
    // vehicles must still be in neutral at each of them, the last included, so an early release of
    // either one fails.
    for (Step step : {Step{"3", 140}, Step{"2", 160}, Step{"1", 180}, Step{"走!", 200}}) {
        ASSERT_TRUE(game_->WaitFor("RaceHud/Search/Counter", "Text", "text", step.text, 3)) << "no \"" << step.text << "\"";
        EXPECT_EQ(Get("Text", "fontSize", "RaceHud/Search/Counter"), step.size) << step.text;
        EXPECT_EQ(Get("PlayerController", "neutral"), true) << step.text;
        EXPECT_EQ(Get("BotController", "neutral"), true) << step.text;
    }
    EXPECT_EQ(Get("GameController", "withBot"), Get("Camera", "cullingMask", "Main Camera"))
        << "the opponent shows once the search has found it";
    EXPECT_EQ(Ok({{"cmd", "object"}, {"path", "RaceHud/Search/Label"}})["active"], false);

    // The end of the overlay marks the release. Both neutral flags are read with no step command
    // in between, so an opponent let go later than the player is caught.
    ASSERT_TRUE(game_->WaitFor("RaceHud/Search", "CanvasGroup", "alpha", 0, 1));
    EXPECT_EQ(Get("PlayerController", "neutral"), false);
    EXPECT_EQ(Get("BotController", "neutral"), false) << "the opponent was not released with the player";
    EXPECT_EQ(Get("BotController", "mode"), 2) << "the first attempt runs at strength 2";

    // Released, the opponent drives off down its lane on its own.
    float startX = Get("BotController", "positionX").get<float>();
    // The opponent gets three seconds without any input and must gain more than 5 along x, which a
    // vehicle merely rolling on the spot would not.
    Ok({{"cmd", "step"}, {"seconds", 3.0}});
    EXPECT_GT(Get("BotController", "positionX").get<float>(), startX + 5);
    EXPECT_EQ(game_->Finish(), 0) << game_->StderrText();
}

// Strength is read during the race and the stored key after it. The three rounds run at 2, 1 and
// 0; the key reads 1, 0 and 0, since the last would be -1 and is held at 0.
TEST_F(OpponentRace, EachEndedAttemptWeakensTheOpponent) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        ReachMainMenuOnLevel5();
        SwipeToPlay();
        EXPECT_EQ(Get("BotController", "mode"), 2 - attempt) << "attempt " << attempt + 1;
        EXPECT_EQ(Get("BotAI", "mode"), 2 - attempt);
        LoseByAFall();
        // The ending gets two frames to store the new strength and to stop the opponent before
        // both are checked.
        Ok({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(Ok({{"cmd", "store"}, {"key", "HM-5"}})["value"], std::max(1 - attempt, 0)) << "after attempt " << attempt + 1;
        EXPECT_EQ(Get("BotAI", "playing"), false);
        // Leads into the next round, whose first step waits for the menu on level 5; a lost race
        // must not have changed the level.
        Ok({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
    }
    EXPECT_EQ(game_->Finish(), 0) << game_->StderrText();
}

}  // namespace
