// One launch, several levels in a row, the way a player goes through them: follow the hints to the
// line, play the reward game, collect (or retry after a loss) and start the next level from the
// menu. Each race must end, and every won race must bring the next level: the vehicles' set-up, the
// finish line and the reset between levels all have to survive the return to the menu.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

json Get(DriverProcess& game, const std::string& component, const std::string& field) {
    return game.Send({{"cmd", "get"}, {"component", component}, {"field", field}}).value("value", json());
}

bool MenuReady(DriverProcess& game) {
    return game.Send({{"cmd", "wait"}, {"path", kMainMenu}, {"component", "CanvasGroup"}, {"field", "alpha"}, {"equals", 1},
                      {"timeout", 60}})["ok"] == true &&
           game.Send({{"cmd", "wait"}, {"path", "LoadingScreen"}, {"component", "CanvasGroup"}, {"field", "alpha"},
                      {"equals", 0}, {"timeout", 20}})["ok"] == true;
}

// Drives one race following the hints (and the engine gauge on opponent levels); true once it ended.
bool DriveRace(DriverProcess& game, int level) {
    game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
    game.Send({{"cmd", "step"}, {"frames", 60}});
    const float dpi = game.Send({{"cmd", "screen"}}).value("dpi", 160.0f);
    const float x = 270, y0 = 800, inch = 0.75f * dpi;
    game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y0}});
    game.Send({{"cmd", "step"}, {"frames", 2}});
    bool cooling = false;
    for (float seconds = 0; seconds < 90; seconds += 0.1f) {
        const int band = Get(game, "SystemHelp", "ID").get<int>();
        if (level % 5 == 0) {
            const float heat = Get(game, "EngineBurn", "temperature").get<float>();
            cooling = heat > 0.9f || (cooling && heat > 0.6f);
        }
        const float power = cooling ? 0.35f : band == 1 ? 0.4f : band == 2 ? 0.7f : 1.0f;
        game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y0 - (2 * power - 1) * inch}});
        game.Send({{"cmd", "step"}, {"frames", 6}});
        if (Get(game, "GlobalVariables", "endLevel") == true) {
            game.Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y0}});
            return true;
        }
    }
    return false;
}

const std::string kScreen = "MenuCanvas/SafeArea/FinalMenu/FinishUI";

bool Active(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "object"}, {"path", path}}).value("active", false);
}

bool WaitActive(DriverProcess& game, const std::string& path, double seconds) {
    return game.Send({{"cmd", "wait"}, {"path", path}, {"active", true}, {"timeout", seconds}})["ok"] == true;
}

bool Tap(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "tap"}, {"path", path}}).value("took", false);
}

// The player's way back: the reward game with a few taps and the window's own button, as a
// player presses them (collect, or "no, thanks" to the video; retry after a loss).
bool BackToMenu(DriverProcess& game, bool won) {
    if (!won) return WaitActive(game, kScreen + "/LevelFailed/ButtonRetry", 10) && Tap(game, kScreen + "/LevelFailed/ButtonRetry");
    const std::string complete = kScreen + "/LevelComplete";
    for (int i = 0; i < 400 && !Active(game, complete); ++i) {
        for (const char* reward : {"/NeedleGame/TapButton", "/RouletteGame/TapButton"})
            if (Active(game, kScreen + reward)) Tap(game, kScreen + reward);
        game.Send({{"cmd", "step"}, {"frames", 10}});
    }
    if (!WaitActive(game, complete, 10)) return false;
    for (int i = 0; i < 300; ++i) {
        game.Send({{"cmd", "step"}, {"frames", 6}});
        for (const char* button : {"/ButtonNext", "/ButtonNoThanks"})
            if (Active(game, complete + button) && Tap(game, complete + button)) return true;
    }
    return false;
}

TEST(LevelRun, FourLevelsInARowThroughTheFinishScreen) {
    DriverProcess game(MakeTempDir(), {"--remote-config", "on"});
    int races = 0;
    while (Get(game, "GlobalVariables", "levelOfGame").get<int>() <= 4 && races < 7) {
        ASSERT_TRUE(MenuReady(game)) << "no menu before race " << races + 1 << ": level complete "
                                      << Active(game, kScreen + "/LevelComplete") << ", failed "
                                      << Active(game, kScreen + "/LevelFailed") << ", final menu "
                                      << Active(game, "MenuCanvas/SafeArea/FinalMenu") << "\n" << [&] {
                                          std::string all = game.StderrText(), out, line;
                                          std::istringstream in(all);
                                          while (std::getline(in, line))
                                              if (line.find("Haptics") == std::string::npos && line.find("SoundSystem") == std::string::npos) out += line + "\n";
                                          return out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
                                      }();
        const int level = Get(game, "GlobalVariables", "levelOfGame").get<int>();
        ++races;
        ASSERT_TRUE(DriveRace(game, level)) << "race " << races << " on level " << level << " never ended, at x = "
                                             << Get(game, "PlayerController", "positionX");
        const bool won = Get(game, "GameController", "victory") == true;
        ASSERT_TRUE(BackToMenu(game, won)) << "no way back to the menu after race " << races << " ("
                                            << (won ? "won" : "lost") << "): needle " << Active(game, kScreen + "/NeedleGame")
                                            << ", complete " << Active(game, kScreen + "/LevelComplete") << ", next "
                                            << Active(game, kScreen + "/LevelComplete/ButtonNext") << ", no thanks "
                                            << Active(game, kScreen + "/LevelComplete/ButtonNoThanks") << ", final menu "
                                            << Active(game, "MenuCanvas/SafeArea/FinalMenu");
        ASSERT_TRUE(MenuReady(game));
        EXPECT_EQ(Get(game, "GlobalVariables", "levelOfGame").get<int>(), won ? level + 1 : level)
            << "after race " << races << " (" << (won ? "won" : "lost") << ")";
    }
    EXPECT_GT(Get(game, "GlobalVariables", "levelOfGame").get<int>(), 4) << "level 4 not passed in " << races << " races";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
