// The offers that follow a race, through the real game: a bonus level offered after a roulette's
// bonus prize, played for a video from its start screen and paid; a test-drive car lent at a solo
// level's start and taken back when the keep offer is declined; and the level-5 opponent's car,
// lent after a loss and given after a win.

#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
// These strings are built from one another at start-up, in the order they are declared within this
// file; a path must stay below the one it extends.
const std::string kFinal = "MenuCanvas/SafeArea/FinalMenu";
const std::string kScreen = kFinal + "/FinishUI";
const std::string kComplete = kScreen + "/LevelComplete";
const std::string kBodies = "MenuCanvas/SafeArea/GarageWindow/Panel/View/Strips/Category0";

// Googletest builds a new fixture object for each test, so each starts its own game on a fresh
// temporary directory. The directory's name is not kept, since no test here launches the game
// twice.
class Offers : public ::testing::Test {
protected:
    Offers() : game_(MakeTempDir(), {"--remote-config", "on"}) {}

    // Records a failure with the command, the answer and the game's stderr, but does not stop the
    // test: the answer is returned either way, and a missing value then reads as null.
    json Ok(const json& command) {
        json answer = game_.Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game_.StderrText();
        return answer;
    }
    // The path is sent just when one is given; otherwise the component's name alone has to
    // identify the target.
    json Get(const std::string& component, const std::string& field, const std::string& path = "") {
        json command = {{"cmd", "get"}, {"component", component}, {"field", field}};
        if (!path.empty()) command["path"] = path;
        return Ok(command)["value"];
    }
    json Store(const std::string& key) { return Ok({{"cmd", "store"}, {"key", key}})["value"]; }
    // Uses Send instead of Ok, so a timeout comes back as false for the caller to judge and is not
    // recorded as a failure here.
    bool WaitActive(const std::string& path, double seconds) {
        return game_.Send({{"cmd", "wait"}, {"path", path}, {"active", true}, {"timeout", seconds}})["ok"] == true;
    }
    bool Active(const std::string& path) { return Ok({{"cmd", "object"}, {"path", path}})["active"] == true; }
    std::string TextOf(const std::string& path) { return Ok({{"cmd", "object"}, {"path", path}})["text"]; }
    void Step(double seconds) { Ok({{"cmd", "step"}, {"seconds", seconds}}); }
    // Separates two outcomes: a command that fails is recorded by Ok, while a tap that nothing
    // took returns false.
    bool Tap(const std::string& path) { return Ok({{"cmd", "tap"}, {"path", path}})["took"] == true; }
    int Balance() { return Get("GlobalVariables", "softCurrency1"); }
    // Group first, product second, both read from the garage's body category. The tests compare
    // the pair to see which car is equipped.
    std::pair<int, int> SelectedBody() {
        return {Get("GroupsCategory", "currentSelectedGroupID", kBodies), Get("GroupsCategory", "currentSelectedProductID", kBodies)};
    }
    bool LogHas(const std::string& text) {
        // Kept in a named variable because the loop walks a reference into it; a temporary would
        // be gone before the first line is read.
        const json answer = Ok({{"cmd", "log"}});
        for (const json& line : answer["lines"])
            if (line.value("text", "").find(text) != std::string::npos) return true;
        return false;
    }

    // The scene name matters as much as the menu's alpha: after GoToMenu the old menu may still be
    // fully visible, and just the name proves that the wanted level has loaded. The loading screen
    // and the collection window are dealt with last, so that taps reach the menu.
    void ReachMainMenu(const std::string& level) {
        ASSERT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game_.StderrText();
        ASSERT_TRUE(game_.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", level, 10));
        ASSERT_TRUE(game_.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10));
        ASSERT_TRUE(CloseCollectionWindow(game_));
    }
    // Changes the level in the running game and returns to the menu to have its scene loaded. The
    // name is built as "Level_0" plus the number, so 3 gives "Level_03"; this holds for levels 1
    // to 9.
    void SkipToLevel(int level) {
        ReachMainMenu("Level_01");
        // The car event's window opens by itself the first time the menu comes back past level 2; its own
        // scenario closes it (side_rewards_test.cpp). Here it counts as shown already.
        Ok({{"cmd", "store_set"}, {"key", "FirstShowHougqiEvent"}, {"int", 2}});
        Ok({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", level}});
        Ok({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
        ReachMainMenu("Level_0" + std::to_string(level));
    }
    void SwipeToPlay() {
        json swipe = Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}});
        // Starts a fifth of the way across the area and at half its height, leaving room to drag
        // right. A rect of 100, 800, 500, 100 gives a drag from (200, 850) to (450, 850).
        float x = swipe["rect"][0].get<float>() + swipe["rect"][2].get<float>() * 0.2f;
        float y = swipe["rect"][1].get<float>() + swipe["rect"][3].get<float>() * 0.5f;
        Ok({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x + 250, y}}, {"seconds", 0.3}});
        ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "the race did not start";
    }
    void EndRace(bool won) {
        // The result is written before EndLevel is called, so the ending already finds it.
        Ok({{"cmd", "set"}, {"component", "GameController"}, {"field", "victory"}, {"value", won}});
        Ok({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "EndLevel"}});
        Step(0.5);
    }
    // The level's reward game launched with one tap, then left as the roulette's result leaves it.
    void LeaveRewardGame(int reward, bool bonusPrize) {
        EXPECT_TRUE(game_.WaitFor(kFinal, "CanvasGroup", "alpha", 1, 2));
        // Either of two reward games may be showing; the choice decides both the path and the
        // component whose init is awaited.
        const bool needle = Active(kScreen + "/NeedleGame");
        const std::string game = kScreen + (needle ? "/NeedleGame" : "/RouletteGame");
        EXPECT_TRUE(Tap(game + "/TapButton")) << game;
        EXPECT_TRUE(game_.WaitFor(game, needle ? "MuliplierTouch" : "TouchToGo", "init", false, 20)) << game;
        // The amount and the bonus prize are set by direct calls, so the test does not depend on
        // where the needle or the wheel happened to stop. The amount goes in before the window is
        // shown.
        Ok({{"cmd", "call"}, {"component", "FinishUI"}, {"method", "SetReward"}, {"args", {reward}}});
        Ok({{"cmd", "call"}, {"component", "FinishUI"}, {"method", "ShowFinalWindow"}, {"args", {false, bonusPrize, false}}});
        Step(0.5);
    }
    // A rewarded video that the stand-in plays to its end and pays.
    void WatchVideoOn(const std::string& button) {
        // The video and its outcome must be arranged before the tap that asks for it. The four
        // seconds afterwards let it play out and the reward take effect.
        Ok({{"cmd", "ads"}, {"rewarded", "loaded"}, {"next", "reward"}});
        ASSERT_TRUE(Tap(button)) << button;
        Step(4);
    }

    DriverProcess game_;
};

// The normal level 3 is raced just to win the bonus prize; the bonus level then follows from its
// offer, and its payment is checked at the next menu.
TEST_F(Offers, ABonusLevelIsOfferedPlayedFromItsStartScreenAndPaid) {
    SkipToLevel(3);
    SwipeToPlay();
    Step(1);
    EndRace(true);
    // The true here is the bonus prize, without which the offer awaited below would have no cause.
    LeaveRewardGame(100, true);
    ASSERT_TRUE(WaitActive(kComplete + "/ButtonNoThanks", 20));
    Step(0.3);
    ASSERT_TRUE(Tap(kComplete + "/ButtonNoThanks"));
    // The gift window comes first; its Continue leads on to the offer the roulette won.
    ASSERT_TRUE(game_.WaitFor(kFinal + "/GiftWindow", "Gift", "bonusLevel", true, 6)) << "no gift window first";
    ASSERT_TRUE(PassGiftWindow(game_));
    const std::string offer = kFinal + "/LevelBonus";
    ASSERT_TRUE(WaitActive(offer, 6)) << "no bonus-level offer after the bonus prize";
    EXPECT_EQ(Get("GlobalVariables", "levelOfGame"), 4) << "the level moves on before the offer";
    EXPECT_TRUE(Active(offer + "/Card/Pictures/Arcade")) << "the first offer is the arcade run";
    EXPECT_FALSE(Active(offer + "/Card/Pictures/DragRacing"));
    // The level-complete interstitial plays over it first.
    Step(4);

    WatchVideoOn(offer + "/ButtonBonus");
    ASSERT_TRUE(game_.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", "BonusLevel_01", 10));
    ASSERT_TRUE(game_.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10));
    EXPECT_EQ(Store("BonusVariant"), 1) << "the next offer is the drag race";
    EXPECT_EQ(Get("GameController", "bonusLevelGame"), true);
    EXPECT_EQ(Get("GameController", "accessControl"), false) << "the race waits for the start screen";
    ASSERT_TRUE(Active("RaceHud/BonusPlay"));
    Step(0.5);

    EXPECT_EQ(Tap("RaceHud/BonusPlay"), true);
    ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 1)) << "the touch did not start the race";
    EXPECT_FALSE(Active("RaceHud/BonusPlay"));
    Step(1);
    // Four pickups at 30 coins each make the 120 that the panel and the balance must show.
    Ok({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "softCurrency2"}, {"value", 4}});
    EndRace(true);
    ASSERT_TRUE(WaitActive(kComplete + "/ButtonNext", 2));
    EXPECT_EQ(TextOf(kComplete + "/Card/RewardPanel/Amount"), "+120") << "30 coins a pickup";
    Step(0.3);
    // Read just before the tap, so the difference covers this payment alone and not the 100 set as
    // the reward in the race before.
    const int before = Balance();
    ASSERT_TRUE(Tap(kComplete + "/ButtonNext"));
    ReachMainMenu("Level_04");
    EXPECT_EQ(Balance() - before, 120);
    EXPECT_EQ(Get("GlobalVariables", "levelOfGame"), 4) << "a bonus level keeps the level";
    EXPECT_EQ(Get("GameController", "bonusLevelGame"), false);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(Offers, ATestDriveCarIsLentAtTheStartAndTakenBackWhenNotKept) {
    SkipToLevel(2);
    const std::string offer = "RaceHud/TryNewCar";
    // The starting car, remembered here as (0, 0), is the one that must be back after the offer is
    // declined.
    EXPECT_EQ(SelectedBody(), std::make_pair(0, 0));
    SwipeToPlay();
    Step(0.5);
    EXPECT_EQ(Get("CanvasGroup", "alpha", offer), 1) << "level 2 offers a test drive";
    EXPECT_EQ(Get("TryNewCar", "indexForTry", offer), 0) << "the first car the player lacks";
    EXPECT_EQ(Get("PlayerController", "neutral"), true) << "the car waits for the offer";
    EXPECT_TRUE(Active(offer + "/Card/Picture/Car0"));

    WatchVideoOn(offer + "/ButtonClaim");
    EXPECT_EQ(Store("TestDriveStartLevel"), 1);
    // The index counts the cars on offer, not the garage's products: index 0 here is product 2 of
    // group 0, as the next check shows.
    EXPECT_EQ(Store("CarTestDriveIndex"), 0);
    EXPECT_EQ(SelectedBody(), std::make_pair(0, 2)) << "the lent car is equipped at once";
    EXPECT_EQ(Get("PlayerController", "neutral"), false) << "and released to race";
    // A small tolerance instead of exactly 0, so a fade that is all but finished passes.
    EXPECT_LT(Get("CanvasGroup", "alpha", offer).get<double>(), 0.01);

    EndRace(true);
    LeaveRewardGame(100, false);
    const std::string keep = kFinal + "/TryNewCarSaving";
    EXPECT_TRUE(game_.WaitFor(keep, "CanvasGroup", "alpha", 1, 15));
    EXPECT_EQ(Get("CanvasGroup", "alpha", keep), 1) << "a won test-drive level offers to keep the car";
    EXPECT_TRUE(Active(keep + "/Card/Picture/Car0"));
    EXPECT_FALSE(Active(kComplete));
    // The decline button comes later than the window itself, so it is awaited before it is tapped.
    ASSERT_TRUE(WaitActive(keep + "/ButtonNoThanks", 3.5));
    ASSERT_TRUE(Tap(keep + "/ButtonNoThanks"));
    // Set to 1 when the car was lent; 0 again means the loan is over.
    EXPECT_EQ(Store("TestDriveStartLevel"), 0);
    EXPECT_EQ(SelectedBody(), std::make_pair(0, 0)) << "declining takes the car back";
    ASSERT_TRUE(WaitActive(kComplete, 2)) << "the level-complete window follows";
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

// Runs level 5 twice in one process: a loss leads to the loan, and the win that follows leads to
// the gift. The TestDrive key goes to 1 and then to 2.
TEST_F(Offers, LevelFiveLendsTheOpponentsCarAfterALossAndGivesItAfterAWin) {
    SkipToLevel(5);
    const std::string window = kFinal + "/CarOpponentWindow";
    Ok({{"cmd", "log"}});
    SwipeToPlay();
    Step(1);
    EndRace(false);
    EXPECT_FALSE(LogHas("Component 'CarOpponentWindow' is null"));
    // Read right after EndRace, whose half second is all the time the window gets to appear in
    // full. The win further down passes through the reward game first and is therefore awaited.
    EXPECT_EQ(Get("CanvasGroup", "alpha", window), 1) << "a lost level 5 offers the opponent's car";
    EXPECT_TRUE(Active(window + "/Card/RibbonFailed"));
    EXPECT_FALSE(Active(window + "/Card/RibbonWin"));
    EXPECT_FALSE(Active(kScreen + "/LevelFailed"));
    Step(0.3);
    WatchVideoOn(window + "/ButtonTestDrive");
    EXPECT_EQ(Store("TestDrive"), 1);
    EXPECT_EQ(Store("HM-5"), 0) << "the retry races the opponent in normal mode";
    EXPECT_EQ(SelectedBody(), std::make_pair(2, 4));
    ASSERT_TRUE(Active(kScreen + "/LevelFailed/ButtonRetry")) << "the retry follows at once";
    Step(0.3);
    ASSERT_TRUE(Tap(kScreen + "/LevelFailed/ButtonRetry"));
    // The level is still 5 after the loss, so the retry loads the same scene again.
    ReachMainMenu("Level_05");

    SwipeToPlay();
    Step(1);
    EndRace(true);
    LeaveRewardGame(100, false);
    EXPECT_TRUE(game_.WaitFor(window, "CanvasGroup", "alpha", 1, 15));
    EXPECT_FALSE(LogHas("Component 'CarOpponentWindow' is null"));
    EXPECT_EQ(Get("CanvasGroup", "alpha", window), 1) << "a won level 5 offers the car itself";
    EXPECT_TRUE(Active(window + "/Card/RibbonWin"));
    EXPECT_TRUE(Active(window + "/ButtonPrize"));
    // The level-complete window has to hold back until the car offer is settled; it is expected
    // once the prize has been taken.
    EXPECT_FALSE(Active(kComplete));
    Step(0.3);
    WatchVideoOn(window + "/ButtonPrize");
    EXPECT_EQ(Store("TestDrive"), 2) << "the car is the player's";
    EXPECT_EQ(SelectedBody(), std::make_pair(2, 4));
    EXPECT_TRUE(Active(kComplete)) << "the level-complete window follows";
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

}  // namespace
