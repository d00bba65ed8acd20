// The finish screen through the real game: a won level paid and left, the multiply offer with a
// rewarded video that pays and one closed early, and a lost level retried.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";
const std::string kComplete = kScreen + "/LevelComplete";

class FinishFlow : public ::testing::Test {
protected:
    explicit FinishFlow(const char* remoteConfig = "on") : game_(MakeTempDir(), {"--remote-config", remoteConfig}) {}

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
    bool WaitActive(const std::string& path, double seconds) {
        return game_.Send({{"cmd", "wait"}, {"path", path}, {"active", true}, {"timeout", seconds}})["ok"] == true;
    }
    bool Active(const std::string& path) { return Ok({{"cmd", "object"}, {"path", path}})["active"] == true; }
    std::string TextOf(const std::string& path) { return Ok({{"cmd", "object"}, {"path", path}})["text"]; }
    int Balance() { return Get("GlobalVariables", "softCurrency1"); }

    void ReachMainMenu(const std::string& level) {
        ASSERT_TRUE(PassGiftWindow(game_)) << "the gift window was not left";
        ASSERT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game_.StderrText();
        ASSERT_TRUE(game_.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", level, 10));
        ASSERT_TRUE(game_.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10));
        ASSERT_TRUE(CloseCollectionWindow(game_));
    }
    // The menu of another level, as a player who has come this far sees it.
    void SkipToLevel(int level) {
        ReachMainMenu("Level_01");
        // The car event's window opens by itself the first time the menu comes back past level 2; its own
        // scenario closes it (side_rewards_test.cpp). Here it counts as shown already.
        Ok({{"cmd", "store_set"}, {"key", "FirstShowHougqiEvent"}, {"int", 2}});
        Ok({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", level}});
        Ok({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
        ReachMainMenu(level < 10 ? "Level_0" + std::to_string(level) : "Level_" + std::to_string(level));
        ASSERT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 5));
    }
    void SwipeToPlay() {
        json swipe = Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}});
        float x = swipe["rect"][0].get<float>() + swipe["rect"][2].get<float>() * 0.2f;
        float y = swipe["rect"][1].get<float>() + swipe["rect"][3].get<float>() * 0.5f;
        Ok({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x + 250, y}}, {"seconds", 0.3}});
        ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "the race did not start";
    }
    // Full throttle to the finish line, then the finger lifts.
    void DriveToTheFinish() {
        json screen = Ok({{"cmd", "screen"}});
        float dpi = screen["dpi"].get<float>();
        float x = screen["width"].get<float>() * 0.5f, y = screen["height"].get<float>() * 0.7f;
        Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        Ok({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y - dpi * 1.2f}});
        ASSERT_TRUE(game_.WaitFor("", "GlobalVariables", "endLevel", true, 240)) << "the level was not finished";
        Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
        ASSERT_EQ(Get("GameController", "victory"), true);
    }
    // The final menu fades in over a quarter of a second before its buttons take touches.
    void SettleFinalMenu() {
        EXPECT_TRUE(game_.WaitFor("MenuCanvas/SafeArea/FinalMenu", "CanvasGroup", "alpha", 1, 2));
        Ok({{"cmd", "step"}, {"frames", 2}});
    }
    // The reward game played with a few taps, up to the level-complete window; its reward as shown.
    int PlayRewardGame(const std::string& game, int taps) {
        EXPECT_TRUE(WaitActive(kScreen + "/" + game, 2)) << game << " did not open";
        SettleFinalMenu();
        for (int i = 0; i < taps; ++i) {
            Ok({{"cmd", "tap"}, {"path", kScreen + "/" + game + "/TapButton"}});
            Ok({{"cmd", "step"}, {"frames", 10}});
        }
        EXPECT_TRUE(WaitActive(kComplete, 40)) << "no level-complete window";
        SettleFinalMenu();
        std::string shown = TextOf(kComplete + "/Card/RewardPanel/Amount");
        EXPECT_EQ(shown.rfind('+', 0), 0u) << shown;
        return std::stoi(shown.substr(1));
    }
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> ids;
        json answer = Ok({{"cmd", "events"}, {"sink", "design"}});  // kept: the loop runs over a part of it
        for (const json& event : answer["events"]) ids.push_back(event["id"]);
        return ids;
    }
    static bool Has(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    DriverProcess game_;
};

class FinishFlowWithoutRemoteTuning : public FinishFlow {
protected:
    FinishFlowWithoutRemoteTuning() : FinishFlow("off") {}
};

TEST_F(FinishFlow, LevelOneIsCollectedPaidAndLevelTwoFollowsWithAnInterstitial) {
    ReachMainMenu("Level_01");
    SwipeToPlay();
    DriveToTheFinish();
    const int before = Balance();
    const int reward = PlayRewardGame("NeedleGame", 6);
    EXPECT_TRUE(Active(kComplete + "/ButtonNext")) << "level 1 offers the collect button";
    EXPECT_FALSE(Active(kComplete + "/ButtonMultiply")) << "level 1 offers no video";
    DesignEvents();
    EXPECT_EQ(Ok({{"cmd", "tap"}, {"path", kComplete + "/ButtonNext"}})["took"], true);
    Ok({{"cmd", "step"}, {"seconds", 2.2}});
    EXPECT_EQ(Balance() - before, reward);
    Ok({{"cmd", "step"}, {"seconds", 1.5}});
    // The remote tuning asks for an interstitial after level 1.
    EXPECT_TRUE(Has(DesignEvents(), "Ads:Interstitial:TechLaunch"));
    ReachMainMenu("Level_02");
    EXPECT_EQ(Get("GlobalVariables", "levelOfGame"), 2);
    EXPECT_EQ(Ok({{"cmd", "store"}, {"key", "LevelOfGame"}})["value"], 2);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(FinishFlowWithoutRemoteTuning, LevelOneAsksForTheRatingPromptInstead) {
    ReachMainMenu("Level_01");
    SwipeToPlay();
    DriveToTheFinish();
    PlayRewardGame("NeedleGame", 6);
    DesignEvents();
    Ok({{"cmd", "events"}, {"sink", "app"}});
    Ok({{"cmd", "tap"}, {"path", kComplete + "/ButtonNext"}});
    // The store's dialog comes up over the game; headless, nobody answers it and it goes by itself.
    EXPECT_EQ(Ok({{"cmd", "wait"}, {"path", "Ads/RatingPrompt/Dialog"}, {"active", true}, {"timeout", 5}})["ok"], true);
    EXPECT_EQ(Ok({{"cmd", "wait"}, {"path", "Ads/RatingPrompt/Dialog"}, {"active", false}, {"timeout", 5}})["ok"], true);
    std::vector<std::string> names;
    const json app = Ok({{"cmd", "events"}, {"sink", "app"}});
    for (const json& event : app["events"]) names.push_back(event["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"RatingPromptShown", "RatingPromptDismissed"}));
    EXPECT_FALSE(Has(DesignEvents(), "Ads:Interstitial:TechLaunch"));
    ReachMainMenu("Level_02");
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

// Level 3 ends with the roulette. Its race is decided here as the finish line decides it, and the
// roulette's stop volume is stood in for by the prize call it makes, "350": what is tested is the
// multiply offer, which pays the factor on offer when the video pays, and a video closed early,
// after which the decline collects the plain reward.
TEST_F(FinishFlow, LevelThreeMultipliedByAVideoThatPaysOrDeclinedAfterOneClosedEarly) {
    SkipToLevel(3);
    for (const char* next : {"reward", "close"}) {
        SCOPED_TRACE(next);
        const bool pays = std::string(next) == "reward";
        Ok({{"cmd", "ads"}, {"rewarded", "loaded"}, {"next", next}});
        SwipeToPlay();
        Ok({{"cmd", "step"}, {"seconds", 1.0}});
        Ok({{"cmd", "set"}, {"component", "GameController"}, {"field", "victory"}, {"value", true}});
        Ok({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "EndLevel"}});
        ASSERT_TRUE(WaitActive(kScreen + "/RouletteGame", 2)) << "the roulette launch did not open";
        SettleFinalMenu();
        EXPECT_EQ(Ok({{"cmd", "tap"}, {"path", kScreen + "/RouletteGame/TapButton"}})["took"], true);
        Ok({{"cmd", "step"}, {"frames", 2}});
        EXPECT_EQ(Get("TouchToGo", "init"), false) << "one tap launches the car";
        Ok({{"cmd", "call"}, {"component", "FinishUI"}, {"method", "SetReward"}, {"args", {350}}});
        Ok({{"cmd", "call"}, {"component", "FinishUI"}, {"method", "ShowFinalWindow"}, {"args", {false, false, false}}});
        ASSERT_TRUE(WaitActive(kComplete, 2)) << "no level-complete window";
        SettleFinalMenu();
        const std::string shown = TextOf(kComplete + "/Card/RewardPanel/Amount");
        const int reward = std::stoi(shown.substr(1));
        EXPECT_GE(reward, 700) << shown;
        const int before = Balance();
        ASSERT_TRUE(Active(kComplete + "/ButtonMultiply"));
        EXPECT_EQ(TextOf(kComplete + "/ButtonMultiply/Badge/Factor"), "5x");
        Ok({{"cmd", "tap"}, {"path", kComplete + "/ButtonMultiply"}});
        EXPECT_EQ(Get("FinishUI", "rewardedIsProcess", kScreen), true) << "the video did not start";
        // The stand-in's video ends by itself after 3 s, as `next` said.
        Ok({{"cmd", "step"}, {"seconds", 5}});
        EXPECT_EQ(Get("FinishUI", "rewardIsCollected", kScreen), pays);
        if (pays) {
            EXPECT_EQ(Balance() - before, 5 * reward) << "the video was asked for while 5x was on offer";
            EXPECT_EQ(TextOf(kComplete + "/Card/RewardPanel/Amount"), "+" + std::to_string(5 * reward));
        } else {
            EXPECT_EQ(Balance(), before);
            ASSERT_TRUE(Active(kComplete + "/ButtonNoThanks")) << "a closed video brings the decline back";
            Ok({{"cmd", "tap"}, {"path", kComplete + "/ButtonNoThanks"}});
            Ok({{"cmd", "step"}, {"seconds", 2.2}});
            EXPECT_EQ(Balance() - before, reward);
        }
        ReachMainMenu("Level_04");
        // The next round plays level 3 again.
        Ok({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", 3}});
        Ok({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
        ReachMainMenu("Level_03");
        ASSERT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 5));
    }
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(FinishFlow, LevelTwoLostThenRetriedKeepsTheLevel) {
    SkipToLevel(2);
    SwipeToPlay();
    Ok({{"cmd", "step"}, {"seconds", 1.0}});
    for (const char* type : {"HeightFieldCollider", "BoxCollider", "MeshCollider"}) {
        json found = Ok({{"cmd", "find"}, {"component", type}});
        for (const json& path : found["paths"]) {
            std::string p = path;
            if (p.rfind("PlayerVehicle", 0) == 0) continue;
            game_.Send({{"cmd", "set"}, {"path", p}, {"component", type}, {"field", "enabled"}, {"value", false}});
        }
    }
    ASSERT_TRUE(game_.WaitFor("", "GlobalVariables", "endLevel", true, 10)) << "a falling car did not end the race";
    EXPECT_EQ(Get("GameController", "victory"), false);
    ASSERT_TRUE(WaitActive(kScreen + "/LevelFailed", 1));
    EXPECT_FALSE(Active(kScreen + "/LevelFailed/ButtonRetry"));
    ASSERT_TRUE(WaitActive(kScreen + "/LevelFailed/ButtonRetry", 2.5)) << "no retry 2 s after the loss";
    DesignEvents();
    EXPECT_EQ(Ok({{"cmd", "tap"}, {"path", kScreen + "/LevelFailed/ButtonRetry"}})["took"], true);
    EXPECT_TRUE(Has(DesignEvents(), "Ads:Interstitial:TechLaunch"));
    ReachMainMenu("Level_02");
    EXPECT_EQ(Get("GlobalVariables", "levelOfGame"), 2);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

}  // namespace

// A player who keeps hammering the spot of the roulette's GO! button, fifteen taps a second, through
// the launch and on while the level-complete window opens and its buttons come up: the taps never
// land on the video button, no video starts, and the window pays its plain reward when declined.
TEST_F(FinishFlow, FastTapsOnTheRewardGameButtonStartNoVideo) {
    SkipToLevel(3);
    Ok({{"cmd", "ads"}, {"rewarded", "loaded"}, {"next", "reward"}});
    SwipeToPlay();
    Ok({{"cmd", "step"}, {"seconds", 1.0}});
    Ok({{"cmd", "set"}, {"component", "GameController"}, {"field", "victory"}, {"value", true}});
    Ok({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "EndLevel"}});
    ASSERT_TRUE(WaitActive(kScreen + "/RouletteGame", 2)) << "the roulette launch did not open";
    SettleFinalMenu();
    const json tap = Ok({{"cmd", "object"}, {"path", kScreen + "/RouletteGame/TapButton"}});
    const float x = tap["rect"][0].get<float>() + tap["rect"][2].get<float>() * 0.5f;
    const float y = tap["rect"][1].get<float>() + tap["rect"][3].get<float>() * 0.5f;
    const int before = Balance();
    bool launched = false, videoStarted = false;
    int framesWithWindow = 0;
    for (int frame = 0; frame < 20 * 60 && framesWithWindow < 6 * 60; frame += 4) {
        Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        if (!launched && Get("TouchToGo", "init") == false) {
            launched = true;
            // The roulette's stop volume makes this prize call once the drum has the car.
            Ok({{"cmd", "call"}, {"component", "FinishUI"}, {"method", "SetReward"}, {"args", {350}}});
            Ok({{"cmd", "call"}, {"component", "FinishUI"}, {"method", "ShowFinalWindow"}, {"args", {false, false, false}}});
        }
        if (Active(kComplete)) framesWithWindow += 4;
        videoStarted = videoStarted || Get("FinishUI", "rewardedIsProcess", kScreen) == true;
    }
    ASSERT_TRUE(launched) << "the taps never launched the car";
    ASSERT_GT(framesWithWindow, 0) << "no level-complete window";
    EXPECT_FALSE(videoStarted) << "a tap meant for GO! started the video";
    ASSERT_TRUE(Active(kComplete + "/ButtonMultiply")) << "the multiply offer is still open";
    const int reward = std::stoi(TextOf(kComplete + "/Card/RewardPanel/Amount").substr(1));
    EXPECT_EQ(Balance(), before) << "nothing is paid before the player chooses";
    ASSERT_TRUE(WaitActive(kComplete + "/ButtonNoThanks", 5));
    Ok({{"cmd", "tap"}, {"path", kComplete + "/ButtonNoThanks"}});
    Ok({{"cmd", "step"}, {"seconds", 2.2}});
    EXPECT_EQ(Balance() - before, reward) << "the plain reward, not a multiplied one";
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}
