// The tap-zone boost game on a shipped level (Level_04), through the real game: the car crosses the
// boost stretch at full throttle while a second finger taps: when a marker is in the zone, as fast
// as a tester can, or not at all; and the first game ever played teaches itself and stores its flag.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driver_process.h"
#include "hint_driver.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";
constexpr int kBoostLevel = 4;

enum class Taps { None, InTheZone, EveryFrame };

struct ZoneRun {
    float seconds = 0;     // in the zone
    float exitSpeed = 0;   // m/s along the track over the half second after it
    int taps = 0;
    int boosts = 0;        // boosts the zone paid
    float hintAlpha = 0;   // the tutorial hint at its most visible
    int errors = 0;        // error lines in the game's log
    bool won = false;      // driven on to the finish (EveryFrame only)
    std::string log;
};

class BoostGame : public ::testing::Test {
protected:
    void Launch(bool tutorialDone) {
        dir_ = MakeTempDir();
        {
            DriverProcess first(dir_, {"--remote-config", "on"});
            ASSERT_TRUE(first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", kBoostLevel}})["ok"]);
            if (tutorialDone) ASSERT_TRUE(first.Send({{"cmd", "store_set"}, {"key", "TutorialGame"}, {"int", 1}})["ok"]);
            first.Finish();
        }
        game_ = std::make_unique<DriverProcess>(dir_, std::vector<std::string>{"--remote-config", "on", "--seed", "7"});
        ASSERT_TRUE(game_->WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30));
        ASSERT_TRUE(game_->WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20));
        ASSERT_EQ(game_->Get("ScenesLoader", "currentSceneName"), "Level_04");
        ASSERT_EQ(game_->Send({{"cmd", "find"}, {"component", "TapBoostZone"}})["paths"], json::array({"BoostZone"}));
    }

    void Step(int frames) { ASSERT_EQ(game_->Send({{"cmd", "step"}, {"frames", frames}})["ok"], true); }
    float X() { return game_->Get("PlayerController", "positionX").get<float>(); }
    void Finger(int finger, const char* phase) {
        ASSERT_EQ(game_->Send({{"cmd", "touch"}, {"finger", finger}, {"phase", phase}, {"x", 270}, {"y", 300}})["ok"], true);
    }
    // The oldest marker sits well inside the tap window.
    bool MarkerInZone() {
        const json points = game_->Get("Tapper", "activePoints");
        if (!points.is_array() || points.empty()) return false;
        const json angle = game_->Send({{"cmd", "get"}, {"path", points[0]}, {"component", "PointMove"}, {"field", "rotationValue"}})["value"];
        const float a = std::fabs(angle.get<float>());
        return a >= game_->Get("Tapper", "min").get<float>() + 4 && a <= game_->Get("Tapper", "max").get<float>() - 4;
    }

    // Full throttle (the hinted band where a hint shows) from the start through the boost stretch,
    // tapping as asked while the car is on it; with `toTheFinish`, on to the race's result.
    ZoneRun Drive(Taps taps, bool toTheFinish = false) {
        ZoneRun run;
        const float dpi = game_->Send({{"cmd", "screen"}}).value("dpi", 160.0f);
        const float inch = 0.75f * dpi;
        game_->Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
        Step(2);
        DeclineTestDrive(*game_);  // level 4 is even: the test drive is offered at its start
        Step(58);
        game_->Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 270}, {"y", 800}});
        Step(2);
        auto throttle = [&] {
            const float power = PowerForBand(game_->Get("SystemHelp", "ID").get<int>());
            game_->Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", 270}, {"y", 800 - (2 * power - 1) * inch}});
        };
        bool entered = false, held = false;
        int frame = 0;
        for (float t = 0; t < 60; t += 1.0f / 60, ++frame) {
            const bool inside = game_->Get("TapBoostZone", "carColliders").get<int>() > 0;
            if (entered && !inside) break;
            entered = entered || inside;
            if (!inside) {
                throttle();
                Step(6);
                t += 5.0f / 60;
                continue;
            }
            run.seconds += 1.0f / 60;
            run.hintAlpha = std::max(run.hintAlpha, game_->Send({{"cmd", "object"}, {"path", "BoostGame/Hint"}}).value("alpha", 0.0f));
            if (taps == Taps::EveryFrame) {
                // Two fingers in turn, so a press lands on every frame.
                Finger(1 + frame % 2, "down");
                if (frame > 0) Finger(1 + (frame + 1) % 2, "up");
                ++run.taps;
            } else if (taps == Taps::InTheZone) {
                if (held) {
                    Finger(1, "up");
                    held = false;
                } else if (MarkerInZone()) {
                    Finger(1, "down");
                    held = true;
                    ++run.taps;
                }
            }
            Step(1);
        }
        for (int f : {1, 2}) Finger(f, "up");
        EXPECT_TRUE(entered) << "the car never reached the boost stretch";
        const float x0 = X();
        Step(30);
        run.exitSpeed = (X() - x0) * 2;
        run.boosts = game_->Get("TapBoostZone", "boostsPaid").get<int>();
        if (toTheFinish) {
            for (float t = 0; t < 60 && game_->Get("GlobalVariables", "endLevel") != true; t += 0.1f) {
                throttle();
                Step(6);
            }
            run.won = game_->Get("GameController", "victory") == true;
        }
        game_->Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", 270}, {"y", 800}});
        const json log = game_->Send({{"cmd", "log"}});
        for (const json& line : log["lines"])
            if (line["level"] == "error") {
                ++run.errors;
                run.log += line["text"].get<std::string>() + "\n";
            }
        std::printf("boost stretch: %.1f s, %d taps, %d boosts, exit %.1f m/s\n", run.seconds, run.taps, run.boosts, run.exitSpeed);
        return run;
    }

    void TearDown() override {
        if (game_) EXPECT_EQ(game_->Finish(), 0) << game_->StderrText();
    }

    std::string dir_;
    std::unique_ptr<DriverProcess> game_;
};

TEST_F(BoostGame, TappingMarkersInTheZoneBoostsTheCar) {
    Launch(true);
    const ZoneRun still = Drive(Taps::None);
    ASSERT_FALSE(HasFatalFailure());
    game_->Finish();
    game_.reset();
    Launch(true);
    const ZoneRun tapped = Drive(Taps::InTheZone);
    EXPECT_EQ(still.boosts, 0);
    EXPECT_GE(tapped.boosts, 1) << tapped.taps << " taps";
    EXPECT_GT(tapped.exitSpeed, still.exitSpeed + 4) << "without taps " << still.exitSpeed << " m/s, with " << tapped.exitSpeed;
    EXPECT_EQ(still.hintAlpha, 0);  // the tutorial was played before
    EXPECT_EQ(tapped.errors, 0) << tapped.log;
}

TEST_F(BoostGame, TappingOnEveryFrameBreaksNothing) {
    Launch(true);
    const ZoneRun run = Drive(Taps::EveryFrame, true);
    EXPECT_GT(run.taps, 300);
    EXPECT_EQ(run.errors, 0) << run.log;
    const int steps = game_->Get("Boost", "curSteps").get<int>(), target = game_->Get("Boost", "maxSteps").get<int>();
    EXPECT_TRUE(steps >= 0 && steps <= target) << steps << "/" << target;
    EXPECT_TRUE(run.won) << "the race after the boost stretch was not won";
}

TEST_F(BoostGame, FirstGameTeachesItselfAndStoresItsFlag) {
    Launch(false);
    EXPECT_EQ(game_->Send({{"cmd", "store"}, {"key", "TutorialGame"}})["exists"], false);
    const ZoneRun run = Drive(Taps::InTheZone);
    EXPECT_GT(run.hintAlpha, 0.9f);
    EXPECT_EQ(game_->Send({{"cmd", "store"}, {"key", "TutorialGame"}})["value"], 1);
    EXPECT_EQ(game_->Get("Tapper", "tutorialGame"), false);
}

}  // namespace
