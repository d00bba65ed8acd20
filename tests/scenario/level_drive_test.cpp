// Level 1 driven as a newcomer drives it: the level scene loads beside a small stand-in of the
// main scene (the vehicle rig and the race screen), its set-up wires the rig, and one finger holds
// full throttle until the finish line decides the race.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "driver_process.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

json Call(DriverProcess& game, const std::string& component, const std::string& method, json args = json::array()) {
    return game.Send({{"cmd", "call"}, {"component", component}, {"method", method}, {"args", args}});
}

// A content folder whose start scene holds only the vehicle and the race screen, with the real
// templates and level scenes beside it.
std::string StandInContent() {
    fs::path dir = MakeTempDir();
    fs::path content = MUDLINE_CONTENT_DIR;
    for (const char* sub : {"templates", "physics", "animations"}) fs::create_directory_symlink(content / sub, dir / sub);
    fs::create_directory(dir / "scenes");
    fs::create_symlink(content / "scenes" / "Level_01.json", dir / "scenes" / "Level_01.json");
    std::ofstream(dir / "scenes" / "Preload.json") << R"({"objects": [
        {"template": "vehicles/PlayerVehicle", "position": [0, 2.2, 0], "rotation": [0, 90, 0],
         "set": [{"component": "PlayerController", "field": "refreshButton", "value": "RaceHud/RestoreButton"}]},
        {"template": "ui/RaceHud"}]})";
    return dir.string();
}

TEST(LevelDrive, FullThrottleWinsLevelOne) {
    DriverProcess game(MakeTempDir(), {"--content-dir", StandInContent(), "--scene", "Preload", "--scene", "Level_01"});
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"]);
    ASSERT_EQ(game.Get("PlayerController", "init"), true) << "the level's set-up did not wire the rig";
    // The race runs from the progress record's start, as the play control raises it.
    ASSERT_TRUE(Call(game, "GlobalVariables", "StartLevel")["ok"]);
    for (const char* method : {"StartGame", "SetDrag", "ResetDeep", "NeutralOff"})
        ASSERT_TRUE(Call(game, "PlayerController", method)["ok"]) << method;
    ASSERT_TRUE(Call(game, "Accelerator", "StartGame", {false})["ok"]);

    json screen = game.Send({{"cmd", "screen"}});
    float w = screen.value("width", 540.0f), h = screen.value("height", 1170.0f);
    game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", w / 2}, {"y", h * 0.7f}});
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"]);
    game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", w / 2}, {"y", h * 0.2f}});

    float seconds = 0;
    bool ended = false;
    for (; seconds < 90 && !ended; seconds += 2) {
        ASSERT_TRUE(game.Send({{"cmd", "step"}, {"seconds", 2}})["ok"]);
        ended = game.Get("GlobalVariables", "endLevel") == true;
    }
    float x = game.Get("PlayerController", "positionX").get<float>();
    ASSERT_TRUE(ended) << "no result after " << seconds << " s, at x = " << x;
    EXPECT_EQ(game.Get("GameController", "victory"), true) << "lost at x = " << x;
    EXPECT_LE(seconds, 60) << "level 1 is meant to take under a minute";
    std::cout << "level 1 finished after about " << seconds << " s at x = " << x << "\n";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

// The shipped game from its menu: Return starts level 1 and Space holds full throttle to the line.
// The scenery around the track only shows, so the race must end on the very frame it always has;
// any other frame means something the car can touch has moved.
TEST(LevelDrive, LevelOneAtFullThrottleEndsOnItsUsualFrame) {
    constexpr long long kFramesToTheLine = 2042;  // from the Return press; 34 s at 60 frames a second
    DriverProcess game(MakeTempDir(), {});
    ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 30)) << game.StderrText();
    json started = game.Send({{"cmd", "step"}, {"seconds", 1}});
    ASSERT_TRUE(started["ok"]);
    game.Send({{"cmd", "key"}, {"key", "return"}, {"phase", "down"}});
    game.Send({{"cmd", "step"}, {"frames", 1}});
    game.Send({{"cmd", "key"}, {"key", "return"}, {"phase", "up"}});
    game.Send({{"cmd", "key"}, {"key", "space"}, {"phase", "down"}});
    json ended = game.Send({{"cmd", "wait"}, {"component", "GlobalVariables"}, {"field", "endLevel"}, {"equals", true}, {"timeout", 120}});
    ASSERT_TRUE(ended["ok"]) << ended.dump();
    EXPECT_EQ(game.Get("GameController", "victory"), true);
    EXPECT_EQ(ended["frame"].get<long long>() - started["frame"].get<long long>(), kFramesToTheLine)
        << "level 1 ended at x = " << game.Get("PlayerController", "positionX");
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
