// The look of a shipped level in the window, as far as a program can judge it from the screenshot:
// a sky that darkens from the horizon up and stands apart from the ground, and the sun's shadow on
// the ground under the waiting car (the same frame drawn with the shadows switched off is lighter there).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver_process.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"

using nlohmann::json;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

// A window pixel (origin top left) of a bottom-up image.
Rgb At(const Texture& image, int x, int y) {
    const uint8_t* p = &image.pixels()[(static_cast<size_t>(image.height() - 1 - y) * image.width() + x) * 4];
    return {p[0], p[1], p[2]};
}

int Median(std::vector<int> v) {
    if (v.empty()) return -1;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The median colour of the rows y0..y1 across the window; with `skyOnly`, of the clearly blue pixels only.
Rgb Band(const Texture& image, int y0, int y1, bool skyOnly) {
    std::vector<int> r, g, b;
    for (int y = std::max(0, y0); y <= std::min(image.height() - 1, y1); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Rgb c = At(image, x, y);
            if (skyOnly && !(c.b > c.r + 20 && c.b >= c.g)) continue;
            r.push_back(c.r);
            g.push_back(c.g);
            b.push_back(c.b);
        }
    return {Median(r), Median(g), Median(b)};
}

int Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

std::shared_ptr<Texture> Shot(DriverProcess& game, const std::string& file) {
    json answer = game.Send({{"cmd", "screenshot"}, {"file", file}});
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    std::string error;
    auto image = PngFile::Load(file, error);
    EXPECT_TRUE(image) << error;
    return image;
}

TEST(WorldLook, TheSkyRisesFromItsHorizonAndTheCarCastsAShadowOnTheGround) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts Xvfb)";
    const std::string dir = MakeTempDir();
    DriverProcess game(dir, {"--remote-config", "on"}, /*headless=*/false);
    ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 30)) << game.StderrText();
    ASSERT_TRUE(game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20));
    ASSERT_EQ(game.Get("ScenesLoader", "currentSceneName"), "Level_01");
    game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
    game.Send({{"cmd", "step"}, {"frames", 2}});
    DeclineTestDrive(game);
    // The race camera glides for about two seconds from the menu's view to its place behind the car,
    // which waits for the throttle; both shots are taken once it has settled.
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 300}})["ok"]);

    auto lit = Shot(game, dir + "/shadows.png");
    ASSERT_TRUE(game.Send({{"cmd", "set"}, {"component", "Light"}, {"field", "shadows"}, {"value", false}})["ok"]);
    game.Send({{"cmd", "step"}, {"frames", 1}});
    auto plain = Shot(game, dir + "/no_shadows.png");
    const json car = game.Send({{"cmd", "object"}, {"path", "PlayerVehicle"}});
    const json camera = game.Send({{"cmd", "object"}, {"path", "Main Camera"}});
    const float fov = game.Send({{"cmd", "get"}, {"path", "Main Camera"}, {"component", "Camera"}, {"field", "fieldOfView"}})
                          .value("value", 60.0f);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    ASSERT_TRUE(lit && plain);
    ASSERT_TRUE(car.contains("screenPoint")) << car.dump();
    const int width = lit->width(), height = lit->height();

    // The horizon's row, from the camera's downward tilt.
    const float pitch = camera["rotation"][0].get<float>();
    const float tilt = (pitch > 180 ? pitch - 360 : pitch) * 3.14159265f / 180;
    const int horizon = static_cast<int>(height / 2.0f - std::tan(tilt) / std::tan(fov * 3.14159265f / 360) * height / 2.0f);
    ASSERT_GT(horizon, 120) << "the camera shows too little sky to judge it";

    const Rgb top = Band(*lit, 4, 24, true), low = Band(*lit, horizon / 2 + 10, horizon / 2 + 40, true);
    ASSERT_GE(top.r, 0) << "no sky at the top of the window";
    ASSERT_GE(low.r, 0) << "no sky halfway down to the horizon";
    // Deeper blue overhead, paler towards the horizon: the gradient follows the horizon, not the window.
    EXPECT_GT(low.r - top.r, 10) << "top " << top.r << "," << top.g << "," << top.b << " lower " << low.r << "," << low.g << "," << low.b;
    EXPECT_GE(low.Sum(), top.Sum());
    const Rgb ground = Band(*lit, height - 260, height - 200, false);
    EXPECT_GT(Distance(ground, low), 90) << "ground " << ground.r << "," << ground.g << "," << ground.b;
    EXPECT_GT(Distance(ground, top), 90);

    // Around and under the car the shadows darken the ground; switching them off changes little else.
    const int cx = static_cast<int>(car["screenPoint"][0].get<float>()), cy = static_cast<int>(car["screenPoint"][1].get<float>());
    int darker = 0, lighter = 0;
    for (int y = std::max(0, cy - 60); y < std::min(height, cy + 260); ++y)
        for (int x = std::max(0, cx - 240); x < std::min(width, cx + 240); ++x) {
            int d = At(*plain, x, y).Sum() - At(*lit, x, y).Sum();
            darker += d > 45;
            lighter += d < -45;
        }
    EXPECT_GT(darker, 1500) << "no shadow near the car at " << cx << ", " << cy << " (" << lighter << " pixels lighter)";
    EXPECT_LT(lighter * 4, darker + 40);
}

}  // namespace
