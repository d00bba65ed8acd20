// The bonus levels and the engine overheat, played through the driver in the real game: the drag
// race driven with the gearbox from its automatic first shift to the finish, the arcade run seen
// pixelated, and an engine that burns out on the level-5 race against the opponent.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

// Drives the real game in a separate process by JSON commands and checks what a player would see
// and what the game reports. Each BonusLevels test gets its own process, and the fixture's helpers
// share it: some act (tap, drag, call, step), others read fields back. The order matters:
// ReachScene waits for a settled menu, then LoadBonus and StartBonusRace open a bonus race, or
// SwipeToPlay an ordinary one, and Finish comes last because it ends the process and yields its
// exit code. The StartUpCall tests build their own process, since the call they check is a launch
// argument.
const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
const char* const kFinalMenu = "MenuCanvas/SafeArea/FinalMenu";
const char* const kGearbox = "RaceHud/GearboxHud";
const char* const kGauge = "RaceHud/EngineBurnGauge";

class BonusLevels : public ::testing::Test {
protected:
    // googletest constructs a new fixture for each test, so each one starts from a new folder and
    // a newly launched game, and nothing a test sets reaches the next.
    BonusLevels() : game_(MakeTempDir(), {"--remote-config", "on"}) {}

    // Uses EXPECT rather than ASSERT because ASSERT can only stand in a function returning void. A
    // refused command is therefore recorded as a failure, and the caller still gets the answer and
    // carries on.
    json Ok(const json& command) {
        json answer = game_.Send(command);
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump() << "\n" << game_.StderrText();
        return answer;
    }
    // An empty path is left out of the command, which then names the component alone. An answer
    // without "value" comes back as null, so a comparison with an expected value fails instead of
    // throwing.
    json Get(const std::string& component, const std::string& field, const std::string& path = "") {
        json command = {{"cmd", "get"}, {"component", component}, {"field", field}};
        if (!path.empty()) command["path"] = path;
        return Ok(command)["value"];
    }
    void Set(const std::string& path, const std::string& component, const std::string& field, const json& value) {
        json command = {{"cmd", "set"}, {"component", component}, {"field", field}, {"value", value}};
        if (!path.empty()) command["path"] = path;
        Ok(command);
    }
    json Call(const std::string& component, const std::string& method, const json& args = json::array()) {
        return Ok({{"cmd", "call"}, {"component", component}, {"method", method}, {"args", args}});
    }
    bool Active(const std::string& path) { return Ok({{"cmd", "object"}, {"path", path}})["active"] == true; }
    double Step(double seconds) { return Ok({{"cmd", "step"}, {"seconds", seconds}})["time"].get<double>(); }

    // The main menu faded in with `scene` loaded behind it and the loading screen gone.
    void ReachScene(const std::string& scene) {
        // A failed ASSERT in a helper leaves only that helper, and the test goes on with its next
        // line. When several failures appear together, the first is the one to look at.
        ASSERT_TRUE(game_.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game_.StderrText();
        ASSERT_TRUE(game_.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", scene, 10));
        ASSERT_TRUE(game_.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10)) << "the loading screen never closed";
        ASSERT_TRUE(CloseCollectionWindow(game_));
    }
    // What the bonus-level window does after its video: the race controller turns the next race
    // into the bonus level and its scene replaces the level's.
    void LoadBonus(const std::string& name, const std::string& scene) {
        // The braces turn the name into a one-element JSON array, such as ["DragRacing"], which is
        // the argument list Call sends.
        Call("GameController", "LoadBonusLevel", {name});
        // The scene name is awaited before the loading screen: the screen is still at alpha 0 from
        // ReachScene, so waiting for that first could succeed before the load has begun.
        ASSERT_TRUE(game_.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", scene, 10));
        ASSERT_TRUE(game_.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10)) << scene << ": the loading screen never closed";
        ASSERT_EQ(Get("PlayerController", "init"), true) << scene << ": its set-up did not wire the rig";
    }
    // The bonus level's start: its play area raises the start flag on the first touch.
    void StartBonusRace() {
        EXPECT_EQ(Ok({{"cmd", "tap"}, {"path", "RaceHud/BonusPlay"}})["took"], true) << "no start area";
        ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "the race did not start";
    }
    // Starts an ordinary level from the menu, so ReachScene must have come first. The rect is used
    // as x, y, width, height: for [100, 800, 400, 100] the drag starts at (180, 850), a fifth of
    // the way in and half way down, and ends 250 pixels to the right at (430, 850).
    void SwipeToPlay() {
        json swipe = Ok({{"cmd", "object"}, {"path", std::string(kMainMenu) + "/SwipeToPlay"}});
        ASSERT_TRUE(swipe.contains("rect")) << swipe.dump();
        float x = swipe["rect"][0].get<float>() + swipe["rect"][2].get<float>() * 0.2f;
        float y = swipe["rect"][1].get<float>() + swipe["rect"][3].get<float>() * 0.5f;
        Ok({{"cmd", "drag"}, {"from", {x, y}}, {"to", {x + 250, y}}, {"seconds", 0.3}});
        ASSERT_TRUE(game_.WaitFor("", "GameController", "accessControl", true, 2)) << "the race did not start";
    }
    // Presses at mid-width and 70% of the height, then moves the pointer by 1.2 inches, converted
    // through the screen's dpi. On a 960-pixel-high screen at 160 dpi, y goes from 672 to 480. Two
    // frames run after each phase so the game handles the press before the move. No "up" is sent,
    // so the throttle stays held through the waits that follow.
    void HoldFullThrottle() {
        json screen = Ok({{"cmd", "screen"}});
        float dpi = screen["dpi"].get<float>();
        float x = screen["width"].get<float>() * 0.5f, y = screen["height"].get<float>() * 0.7f;
        Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        Ok({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y - dpi * 1.2f}});
        Ok({{"cmd", "step"}, {"frames", 2}});
    }
    std::vector<std::string> DesignEvents(const std::string& prefix) {
        std::vector<std::string> ids;
        // The answer needs a name of its own: looping over Ok(...)["events"] directly would walk a
        // reference into a temporary that is already destroyed. Being const, it must also contain
        // the key, because operator[] cannot add a missing one.
        const json answer = Ok({{"cmd", "events"}, {"sink", "design"}});
        for (const json& event : answer["events"]) {
            std::string id = event["id"];
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test. An empty prefix matches every id.
            if (id.rfind(prefix, 0) == 0) ids.push_back(id);
        }
        return ids;
    }
    int LogLinesStarting(const std::string& prefix) {
        int n = 0;
        const json answer = Ok({{"cmd", "log"}});
        for (const json& line : answer["lines"])
            if (line.value("text", "").rfind(prefix, 0) == 0) ++n;
        return n;
    }

    DriverProcess game_;
};

TEST_F(BonusLevels, TheDragRaceShiftsIntoFirstByItselfAndIsDrivenThroughTheGearsToTheFinish) {
    ReachScene("Level_01");
    LoadBonus("DragRacing", "BonusLevel_02");
    EXPECT_TRUE(Active(kGearbox)) << "the gearbox replaces the finger throttle's interface";
    EXPECT_FALSE(Active("RaceHud/Tachometer"));
    EXPECT_FALSE(Active(std::string(kGearbox) + "/DragRaceLabel"));
    EXPECT_EQ(Get("GameController", "bonusWithOpponent"), true);

    StartBonusRace();
    EXPECT_TRUE(Active(std::string(kGearbox) + "/DragRaceLabel"));
    EXPECT_EQ(Get("AcceleratorGear", "isPlayingGame"), true);
    EXPECT_EQ(Get("AcceleratorGear", "gear"), 0);
    EXPECT_EQ(Get("Text", "text", std::string(kGearbox) + "/RevGauge/Gear"), "N");
    EXPECT_FALSE(Active(kGauge)) << "no overheat on the drag race";
    Ok({{"cmd", "log"}});

    // The first shift has to come without any tap: the gear was 0 just above and must be 1 once
    // the gate opens.
    ASSERT_TRUE(game_.WaitFor("", "AcceleratorGear", "gate", true, 4.2)) << "no automatic first shift";
    EXPECT_EQ(Get("AcceleratorGear", "gear"), 1);
    EXPECT_EQ(Get("Text", "text", std::string(kGearbox) + "/RevGauge/Gear"), "1");
    EXPECT_EQ(Get("AcceleratorGear", "maxLimitSpeed"), 5);

    // A driver who shifts up near the top of the revs, with the plus button as a finger taps it.
    int taps = 0;
    // Counts only the time stepped in the loop, not the wait for the first shift. The 60-second
    // bound ends a race that never finishes, and the ASSERT on endLevel below tells that case from
    // a real finish.
    double seconds = 0;
    for (; seconds < 60 && Get("GlobalVariables", "endLevel") != true; seconds += 0.1) {
        Step(0.1);
        // Below sixth gear, the plus button is tapped once per 0.1 s step while the revs are at
        // 0.85 or more. The tap count below thus also shows that one tap moves one gear and that
        // the revs drop before the next check.
        if (Get("AcceleratorGear", "power").get<float>() >= 0.85f && Get("AcceleratorGear", "gear").get<int>() < 6) {
            EXPECT_EQ(Ok({{"cmd", "tap"}, {"path", std::string(kGearbox) + "/Plus"}})["took"], true);
            ++taps;
        }
    }
    float x = Get("PlayerController", "positionX").get<float>();
    ASSERT_EQ(Get("GlobalVariables", "endLevel"), true) << "no finish after " << seconds << " s, at x = " << x;
    EXPECT_EQ(Get("GameController", "victory"), true) << "the gearbox driver lost the drag race, at x = " << x;
    EXPECT_EQ(Get("AcceleratorGear", "gear"), 6);
    EXPECT_EQ(taps, 5) << "first to sixth by the plus button";
    // Five taps take the gear from 1 to 6, and the automatic shift from 0 to 1 adds the sixth
    // line.
    EXPECT_EQ(LogLinesStarting("PULSE = "), 6) << "every up-shift pushes, the automatic one too";
    std::cout << "drag race finished after about " << seconds << " s of racing\n";

    Step(0.5);
    EXPECT_EQ(Get("AcceleratorGear", "isPlayingGame"), false);
    EXPECT_EQ(Get("CanvasGroup", "alpha", kFinalMenu), 1);
    std::vector<std::string> finish = DesignEvents("level_finish:");
    // The size is asserted so that finish[1] is in range. The bonus race is reported under
    // level-1, the level it was opened from.
    ASSERT_EQ(finish.size(), 4u) << ::testing::PrintToString(finish);
    EXPECT_EQ(finish[1], "level_finish:level-1:result:win");

    // Back to the menu the ordinary interface returns and the level's track replaces the strip.
    Call("GameController", "GoToMenu");
    ReachScene("Level_01");
    EXPECT_FALSE(Active(kGearbox));
    EXPECT_TRUE(Active("RaceHud/Tachometer"));
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(BonusLevels, TheArcadeRunIsSeenPixelatedAndItsCoinsAreCollected) {
    ReachScene("Level_01");
    LoadBonus("Arcade", "BonusLevel_01");
    EXPECT_EQ(Get("Camera", "pixelation", "Main Camera"), true);
    EXPECT_FALSE(Active(kGearbox));
    EXPECT_EQ(Get("GameController", "bonusWithOpponent"), false);
    StartBonusRace();
    HoldFullThrottle();
    // Ends with the finger still down from HoldFullThrottle; no steering or further input is
    // needed to reach the finish.
    ASSERT_TRUE(game_.WaitFor("", "GlobalVariables", "endLevel", true, 90))
        << "the arcade run not finished at full throttle, at x = " << Get("PlayerController", "positionX");
    EXPECT_EQ(Get("GameController", "victory"), true);
    // A coin picked up hides itself; the race's count is paid out by the finish screen.
    for (const char* coin : {"Coin0", "Coin1", "Coin2"}) EXPECT_FALSE(Active(coin)) << coin << " not picked up";

    Call("GameController", "GoToMenu");
    ReachScene("Level_01");
    EXPECT_EQ(Get("Camera", "pixelation", "Main Camera"), false);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST_F(BonusLevels, ABurntOutEngineLosesTheLevelFiveRaceThreeSecondsLater) {
    ReachScene("Level_01");
    // Sent without Ok because a refusal is an acceptable answer here: it leads to a skip, not a
    // failure.
    const json opponent = game_.Send({{"cmd", "find"}, {"component", "BotController"}});
    if (opponent["ok"] != true || opponent["paths"].empty())
        GTEST_SKIP() << "the opponent (BotController) is not in the main scene yet: level 5 is raced against it";
    // The level number must be set before GoToMenu, whose return to the menu then brings up
    // Level_05 instead of Level_01.
    Set("", "GlobalVariables", "levelOfGame", 5);
    Call("GameController", "GoToMenu");
    ReachScene("Level_05");
    // A quick-heating engine, so the blow-out comes well before either car can reach the line.
    Set(kGauge, "EngineBurn", "speedHot", 0.05);

    SwipeToPlay();
    EXPECT_TRUE(Active(kGauge)) << "the gauge is shown on opponent races";
    HoldFullThrottle();
    DesignEvents("");
    ASSERT_TRUE(game_.WaitFor(kGauge, "EngineBurn", "gate", true, 15)) << "full throttle did not burn the engine out";
    EXPECT_EQ(DesignEvents("AddFeatures:"), std::vector<std::string>{"AddFeatures:BurnEngine:level: 5"});
    // Between the blow-out and the defeat the race is still open, although the car and the
    // throttle have already stopped.
    EXPECT_EQ(Get("GlobalVariables", "endLevel"), false);
    EXPECT_EQ(Get("PlayerController", "startGame"), false) << "the blown car is stopped";
    EXPECT_EQ(Get("Accelerator", "isPlayingGame"), false) << "and so is the throttle";
    // References are read back as object paths, so the test follows gauge to body to hood without
    // naming a particular car. The string checks come first because converting a null to a string
    // would throw.
    json body = Get("EngineBurn", "carDemolish", kGauge);
    ASSERT_TRUE(body.is_string()) << "the gauge never found the car's body";
    json hood = Get("CarDemolish", "kapot", body.get<std::string>());
    ASSERT_TRUE(hood.is_string());
    EXPECT_FALSE(Active(hood.get<std::string>())) << "the hood flies off";

    // Together with the 0.4 s wait below, this brackets the defeat between 2.8 and 3.2 s after the
    // blow-out was seen.
    Step(2.8);
    EXPECT_EQ(Get("GlobalVariables", "endLevel"), false) << "lost before three seconds";
    ASSERT_TRUE(game_.WaitFor("", "GlobalVariables", "endLevel", true, 0.4)) << "not lost three seconds after the blow-out";
    EXPECT_EQ(Get("GameController", "victory"), false);
    Step(0.1);
    EXPECT_FALSE(Active(kGauge)) << "the gauge leaves with the race";
    std::vector<std::string> finish = DesignEvents("level_finish:");
    ASSERT_EQ(finish.size(), 4u) << ::testing::PrintToString(finish);
    EXPECT_EQ(finish[1], "level_finish:level-5:result:lose");

    Call("GameController", "GoToMenu");
    // Uses the hood path saved earlier, with no step in between, so the repair must show as soon
    // as the call is answered.
    EXPECT_TRUE(Active(hood.get<std::string>())) << "back in the menu the car is repaired";
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

// Nothing in the game offers a bonus level yet: --call opens one for a person in the window,
// once the game has settled, as the driver's "call" does for a test.
TEST(StartUpCall, OpensTheDragRaceOnceTheGameHasSettled) {
    DriverProcess game(MakeTempDir(), {"--remote-config", "on", "--call", "GameController.LoadBonusLevel=DragRacing"});
    ASSERT_TRUE(game.WaitFor("ScenesLoader", "ScenesLoader", "currentSceneName", "BonusLevel_02", 30)) << game.StderrText();
    EXPECT_EQ(game.Get("GameController", "bonusWithOpponent"), true);
    EXPECT_EQ(game.Get("GameController", "bonusLevelName"), "DragRacing");
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// A start-up call that cannot be made must not bring the game down: the exit code stays 0 and the
// error output names the call. Only the text up to the colon is compared, which leaves the wording
// of the reason free to change.
TEST(StartUpCall, SaysWhatItCouldNotCall) {
    DriverProcess game(MakeTempDir(), {"--remote-config", "on", "--call", "NoSuchComponent.Go"});
    // The call is made only once the game has settled, so game time has to pass before the message
    // can be expected.
    game.Send({{"cmd", "step"}, {"seconds", 20}});
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_NE(game.StderrText().find("--call NoSuchComponent.Go: "), std::string::npos) << game.StderrText();
}

}  // namespace
