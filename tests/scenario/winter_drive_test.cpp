// A winter level as a player drives it by the hints: the car's tyres leave ruts in the snow under
// its wheel path (and nowhere near the track's edges), the ice floes hold until the car comes to
// them and break under it, and the drive still wins.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "hint_driver.h"

using nlohmann::json;

namespace {

constexpr int kWinterLevel = 14;
constexpr int kCells = 16;
constexpr float kFloeThickness = 0.3f;  // as the level generator lays them

// The floes of a shipped level, by name, as its scene file lists them.
std::vector<std::string> FloesOf(const std::string& scene) {
    std::ifstream in(std::string(MUDLINE_CONTENT_DIR) + "/scenes/" + scene + ".json");
    json level = json::parse(in, nullptr, true, true);
    std::vector<std::string> floes;
    for (const json& o : level["objects"])
        if (o.value("name", "").rfind("Floe", 0) == 0) floes.push_back(o["name"]);
    return floes;
}

std::vector<int> Snow(DriverProcess& game) {
    json answer = game.Send({{"cmd", "call"}, {"path", "Snow0"}, {"component", "SnowTracks"}, {"method", "LowestInCells"},
                             {"args", {kCells}}});
    return answer.value("result", std::vector<int>{});
}

int Broken(DriverProcess& game, const std::vector<std::string>& floes) {
    int broken = 0;
    for (const std::string& floe : floes) {
        json answer = game.Send({{"cmd", "get"}, {"path", floe}, {"component", "IceFixed"}, {"field", "isBreaked"}});
        broken += answer.value("value", false) ? 1 : 0;
    }
    return broken;
}

TEST(WinterDrive, TheCarLeavesRutsInTheSnowAndTheIceBreaksUnderItOnTheWayToTheWin) {
    const std::vector<std::string> floes = FloesOf("Level_14");
    ASSERT_GE(floes.size(), 5u) << "level 14 has no ice crossing";
    const std::string dir = MakeTempDir();
    {
        DriverProcess first(dir, {"--remote-config", "on"});
        ASSERT_TRUE(first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", kWinterLevel}})["ok"]);
        first.Finish();
    }
    DriverProcess game(dir, {"--remote-config", "on", "--seed", "7"});
    ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 30)) << "no main menu";
    ASSERT_TRUE(game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20));
    ASSERT_EQ(game.Get("ScenesLoader", "currentSceneName"), "Level_14");

    std::vector<int> before = Snow(game);
    ASSERT_EQ(before.size(), static_cast<size_t>(kCells * kCells)) << game.StderrText();
    int pressedBefore = 0;
    for (size_t i = 1; i < before.size(); ++i) pressedBefore += before[i] < 255;
    EXPECT_EQ(pressedBefore, 0) << "the snow is untouched before the race";
    EXPECT_EQ(Broken(game, floes), 0);

    // The floes break one after another as the car reaches them, not all at once.
    int mostBrokenWhileHalfwayOver = -1;
    const float iceX = game.Send({{"cmd", "object"}, {"path", floes[floes.size() / 2]}})["position"][0].get<float>();
    const HintDrive drive = DriveFollowingHints(game, kWinterLevel, 120, [&](float) {
        if (mostBrokenWhileHalfwayOver < 0 && game.Get("PlayerController", "positionX").get<float>() >= iceX - 8)
            mostBrokenWhileHalfwayOver = Broken(game, floes);
    });
    ASSERT_TRUE(drive.stepsOk);
    ASSERT_TRUE(drive.ended) << "no result after " << drive.seconds << " s";
    EXPECT_EQ(game.Get("GameController", "victory"), true)
        << "lost at x = " << game.Get("PlayerController", "positionX");

    std::vector<int> after = Snow(game);
    ASSERT_EQ(after.size(), static_cast<size_t>(kCells * kCells));
    // Columns run along the track (u), rows across it (v). The wheels run either side of the
    // middle; the outer rows lie beyond the car's width.
    int ruttedColumns = 0, pressedAtEdges = 0;
    for (int u = 0; u < kCells; ++u) {
        bool rut = false;
        for (int v = 2; v < kCells - 2; ++v) rut = rut || after[v * kCells + u] < 128;
        ruttedColumns += rut;
        if (u > 0) pressedAtEdges += (after[u] < 255) + (after[(kCells - 1) * kCells + u] < 255);
    }
    EXPECT_GE(ruttedColumns, kCells - 2) << "ruts along the whole snow surface";
    EXPECT_EQ(pressedAtEdges, 0) << "nothing pressed beyond the car's width";

    const int broken = Broken(game, floes);
    EXPECT_GE(broken, static_cast<int>(floes.size()) - 1) << "the ice breaks under the car";
    // Broken floes float: in the water (its surface 0.6 m down) with their tops above it, clear of
    // the pond bed. One the car threw onto a bank may lie there.
    int afloat = 0;
    std::string heights;
    for (const std::string& floe : floes) {
        const float y = game.Send({{"cmd", "object"}, {"path", floe}})["position"][1].get<float>();
        afloat += y > -0.6f - kFloeThickness / 2 && y < -0.6f;
        heights += " " + std::to_string(y);
    }
    EXPECT_GE(afloat, broken - 1) << "floe heights:" << heights;
    EXPECT_GE(mostBrokenWhileHalfwayOver, 0);
    EXPECT_LT(mostBrokenWhileHalfwayOver, static_cast<int>(floes.size())) << "the floes ahead held until the car came";
    std::cout << "winter level: " << drive.seconds << " s, " << ruttedColumns << " of " << kCells
              << " snow columns rutted, floes broken " << mostBrokenWhileHalfwayOver << " near the middle, " << broken
              << " of " << floes.size() << " at the end, " << afloat << " afloat\n";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
