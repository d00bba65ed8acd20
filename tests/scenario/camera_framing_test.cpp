#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

constexpr const char* kMainMenu = "MenuCanvas/SafeArea/MainMenu";
constexpr const char* kPlate = "PlayerName/PlayerNameCanvas";
constexpr int kWidth = 540, kHeight = 1170;

// A returning player's game at the main menu of `level`, in the tall phone window.
DriverProcess* Launch(const std::string& dir, int level) {
    {
        DriverProcess first(dir, {"--remote-config", "on"});
        first.Send({{"cmd", "store_set"}, {"key", "LevelOfGame"}, {"int", level}});
        first.Finish();
    }
    auto* game = new DriverProcess(dir, {"--remote-config", "on", "--seed", "7", "--size", "540x1170"});
    EXPECT_TRUE(game->WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30)) << game->StderrText();
    EXPECT_TRUE(game->WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20));
    // The menu camera flies in to the car first, as it does for a player.
    game->Send({{"cmd", "step"}, {"seconds", 2}});
    return game;
}

// Where the car's parts (body panels, lights, wheels) stand on the screen: window pixels from the
// top left, and their distance in front of the camera.
struct Spread {
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9, nearest = 1e9, middleX = 0;
};

Spread CarOnScreen(DriverProcess& game, const std::vector<std::string>& parts) {
    Spread s;
    for (const std::string& part : parts) {
        const json p = game.Send({{"cmd", "object"}, {"path", part}})["screenPoint"];
        if (!p.is_array()) continue;
        const double x = p[0].get<double>(), y = p[1].get<double>(), z = p[2].get<double>();
        s.left = std::min(s.left, x), s.right = std::max(s.right, x);
        s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
        s.nearest = std::min(s.nearest, z);
        s.middleX += x / parts.size();
    }
    return s;
}

// The name plate shows the camera its face: a canvas reads from the side its forward axis points
// away from.
bool PlateFacesCamera(DriverProcess& game) {
    const json plate = game.Send({{"cmd", "object"}, {"path", kPlate}});
    const json camera = game.Send({{"cmd", "object"}, {"path", "Main Camera"}});
    if (!plate.contains("rotation")) {
        ADD_FAILURE() << "no name plate at " << kPlate;
        return false;
    }
    const double pitch = plate["rotation"][0].get<double>() * M_PI / 180, yaw = plate["rotation"][1].get<double>() * M_PI / 180;
    const double forward[3] = {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    double dot = 0;
    for (int i = 0; i < 3; ++i) dot += forward[i] * (camera["position"][i].get<double>() - plate["position"][i].get<double>());
    return dot < 0;
}

// From the menu through the camera's move to the race view and on at full throttle, on a level
// with the ordinary race view (1) and one that starts on asphalt (2): every part of the car stays in
// the window and well in front of the camera, so the view never cuts the car or passes through it;
// at speed the car keeps to the left half, the road ahead in view beside it; and the name plate
// over the start reads the right way round from the menu and from the race.
TEST(CameraFraming, TheCarStaysWholeInViewWithTheRoadAheadAndThePlateFacesTheCamera) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::unique_ptr<DriverProcess> game(Launch(MakeTempDir(), level));
        EXPECT_TRUE(PlateFacesCamera(*game)) << "the plate reads mirrored from the menu";
        std::vector<std::string> parts;
        const json renderers = game->Send({{"cmd", "find"}, {"component", "MeshRenderer"}});
        for (const json& path : renderers["paths"])
            if (path.get<std::string>().rfind("PlayerVehicle/", 0) == 0) parts.push_back(path);
        ASSERT_GE(parts.size(), 4u) << "the car has too few parts to frame";

        game->Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
        game->Send({{"cmd", "step"}, {"frames", 2}});
        DeclineTestDrive(*game);
        for (int frame = 0; frame < 300; frame += 2) {
            if (frame == 60) game->Send({{"cmd", "key"}, {"key", "space"}, {"phase", "down"}});
            game->Send({{"cmd", "step"}, {"frames", 2}});
            const Spread s = CarOnScreen(*game, parts);
            EXPECT_TRUE(s.left >= 0 && s.right <= kWidth && s.top >= 0 && s.bottom <= kHeight && s.nearest > 12)
                << "frame " << frame << ": the car spans x " << s.left << ".." << s.right << ", y " << s.top << ".."
                << s.bottom << ", its nearest part " << s.nearest << " m from the camera";
            if (frame == 120) {
                EXPECT_TRUE(PlateFacesCamera(*game)) << "the plate reads mirrored from the race";
            }
        }
        const Spread cruising = CarOnScreen(*game, parts);
        EXPECT_GT(game->Get("PlayerController", "positionX").get<double>(), 30) << "the car never got going";
        EXPECT_GT(cruising.middleX, 0.1 * kWidth);
        EXPECT_LT(cruising.middleX, 0.5 * kWidth) << "the car stands where the road ahead should show";
        EXPECT_EQ(game->Finish(), 0) << game->StderrText();
    }
}

}  // namespace
