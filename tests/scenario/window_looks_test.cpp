/*
 * Runs the game in a real window of three shapes, takes screenshots of the menu and of four races,
 * and checks each picture by its layout and its colours. One game process serves a whole shape, so
 * its state carries from one level to the next: the menu is reached first, then the race is
 * started, then the shot is checked. The check asks the game for the rectangles of its interface
 * and for the car's points, and uses them both to test the layout and to choose which pixels of
 * the saved picture to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "driver_process.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"

using nlohmann::json;

namespace {

constexpr const char* kMainMenu = "MenuCanvas/SafeArea/MainMenu";

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    // The comparisons are strict, so boxes that only share an edge do not overlap: x 0 with width
    // 10 and x 10 with width 10 are apart. Contains includes its edges, so a point at x 10 lies in
    // both.
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Contains(double px, double py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

using Rgb = std::array<int, 3>;

// The middle colour, channel by channel, of the window-pixel rectangle (origin top left) of a
// bottom-up image, leaving out the pixels under any of `covered`.
Rgb MedianColour(const Texture& image, int x0, int y0, int x1, int y1, const std::vector<Box>& covered) {
    std::array<std::vector<int>, 3> channels;
    const auto& px = image.pixels();
    for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) {
            // Interface pixels would pull the median towards the colour of a button or a banner,
            // so they are left out one by one.
            if (std::any_of(covered.begin(), covered.end(), [&](const Box& b) { return b.Contains(x, y); })) continue;
            // Rows are stored from the bottom up with four bytes a pixel, so y is flipped: in an
            // image 1170 high, y 0 reads row 1169. The fourth byte is not used.
            const uint8_t* p = &px[(static_cast<size_t>(image.height() - 1 - y) * image.width() + x) * 4];
            for (int c = 0; c < 3; ++c) channels[c].push_back(p[c]);
        }
    Rgb m{-1, -1, -1};
    for (int c = 0; c < 3; ++c) {
        // With no pixel left, because all are covered or the clamped rectangle is empty, the
        // result stays -1, -1, -1. No real colour has that value, and callers test for it before
        // they measure a distance.
        if (channels[c].empty()) return m;
        // Only the middle element has to be in place, so a full sort is not needed. For an even
        // count this is the upper middle: 10, 20, 30, 40 gives index 2, which is 30.
        std::nth_element(channels[c].begin(), channels[c].begin() + channels[c].size() / 2, channels[c].end());
        m[c] = channels[c][channels[c].size() / 2];
    }
    return m;
}

// The sum of the channel differences, from 0 to 765: 120,180,230 against 90,160,60 gives 30 + 20 +
// 170 = 220.
int Distance(const Rgb& a, const Rgb& b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]); }

// One game in a real window of the given shape, played from screen to screen.
class Looks {
public:
    Looks(int width, int height)
        : width_(width), height_(height), dir_(MakeTempDir()),
          game_(std::make_unique<DriverProcess>(dir_, std::vector<std::string>{"--remote-config", "on", "--seed", "7", "--size",
                                                                              std::to_string(width) + "x" + std::to_string(height)},
                                                /*headless=*/false)) {}

    DriverProcess& game() { return *game_; }

    // The main menu of `level`, its track loaded behind it and the menu camera settled on the car.
    bool Menu(int level) {
        // Race returns with the space key still held, so it is released here before the next menu.
        game_->Send({{"cmd", "key"}, {"key", "space"}, {"phase", "up"}});
        // Level 1 is not loaded again: the call relies on the game already standing at that
        // level's menu, as it does after a first launch. Other levels are set first, then GoToMenu
        // is called.
        if (level != 1) {
            game_->Send({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", level}});
            game_->Send({{"cmd", "call"}, {"component", "GameController"}, {"method", "GoToMenu"}});
            game_->Send({{"cmd", "step"}, {"seconds", 1}});
        }
        if (!game_->WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 30)) return false;
        // The menu's alpha alone is not enough, since the loading screen may still be drawn over
        // it and would end up in the picture.
        if (!game_->WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 20)) return false;
        game_->Send({{"cmd", "step"}, {"seconds", 2}});
        return true;
    }

    // The level started from the menu, an even level's test drive declined, driven at full
    // throttle with the keyboard for a few seconds.
    void Race() {
        game_->Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
        game_->Send({{"cmd", "step"}, {"frames", 2}});
        DeclineTestDrive(*game_);
        game_->Send({{"cmd", "step"}, {"seconds", 1}});
        // The key stays down after the function returns, so the race is photographed with the
        // throttle held.
        game_->Send({{"cmd", "key"}, {"key", "space"}, {"phase", "down"}});
        game_->Send({{"cmd", "step"}, {"seconds", 3}});
    }

    std::shared_ptr<Texture> Screenshot(const std::string& name) {
        const std::string file = dir_ + "/" + name + ".png";
        EXPECT_TRUE(game_->Send({{"cmd", "screenshot"}, {"file", file}})["ok"]) << game_->StderrText();
        std::string error;
        auto image = PngFile::Load(file, error);
        // A failed load is recorded here and a null pointer returned, so the caller has to test
        // the result. A wrong size is recorded too, but the image is still returned.
        EXPECT_TRUE(image) << error;
        if (image) {
            EXPECT_EQ(image->width(), width_);
            EXPECT_EQ(image->height(), height_);
        }
        return image;
    }

    // The screen rectangles of those of `paths` that are shown now.
    std::vector<std::pair<std::string, Box>> Shown(const std::vector<std::string>& paths) {
        std::vector<std::pair<std::string, Box>> shown;
        for (const std::string& path : paths) {
            const json o = game_->Send({{"cmd", "object"}, {"path", path}});
            // An element without an alpha counts as opaque, and one below 0.05 as unseen, so
            // faded-out elements neither collide with others nor mask pixels.
            if (!o.value("active", false) || !o.contains("rect") || o.value("alpha", 1.0) < 0.05) continue;
            const json& r = o["rect"];
            shown.push_back({path, {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()}});
        }
        return shown;
    }

    // The screen points of the player's car's parts.
    std::vector<std::array<double, 2>> CarPoints() {
        std::vector<std::array<double, 2>> points;
        const json renderers = game_->Send({{"cmd", "find"}, {"component", "MeshRenderer"}});
        for (const json& path : renderers["paths"]) {
            // rfind with position 0 matches only at the start of the path, which makes this a
            // prefix test.
            if (path.get<std::string>().rfind("PlayerVehicle/", 0) != 0) continue;
            const json p = game_->Send({{"cmd", "object"}, {"path", path}})["screenPoint"];
            // The third number must be positive, or the point is dropped.
            if (p.is_array() && p[2].get<double>() > 0) points.push_back({p[0].get<double>(), p[1].get<double>()});
        }
        return points;
    }

    int width_, height_;

private:
    // Members are initialised in the order of declaration, so dir_ has to stay above game_, which
    // is given the directory when it starts.
    std::string dir_;
    std::unique_ptr<DriverProcess> game_;
};

// What a program can tell of a screenshot: the sky, above the interface, is another colour than
// the ground just under the car; the interface's elements shown together keep apart; and the
// throttle pedal stays off the car.
void CheckShot(Looks& looks, const std::string& name, const std::vector<std::string>& hud) {
    SCOPED_TRACE(name);
    auto shown = looks.Shown(hud);
    // Each pair is compared once; with all 11 elements of a list shown that is 55 pairs.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].second.Overlaps(shown[j].second)) << shown[i].first << " covers " << shown[j].first;
    const auto car = looks.CarPoints();
    ASSERT_FALSE(car.empty()) << "the car is not in view";
    double left = 1e9, right = -1e9, bottom = -1e9;
    // Screen y grows downwards, so the lowest point of the car is the largest y. The starting
    // values are inverted so that the first point replaces them all.
    for (const auto& p : car) left = std::min(left, p[0]), right = std::max(right, p[0]), bottom = std::max(bottom, p[1]);
    for (const auto& [path, box] : shown) {
        if (path.find("Pedal") == std::string::npos) continue;
        for (const auto& p : car) EXPECT_FALSE(box.Contains(p[0], p[1])) << "the pedal covers the car";
    }

    // No step is sent between reading the rectangles and taking the picture, so the masked boxes
    // belong to the frame that is saved.
    auto image = looks.Screenshot(name);
    ASSERT_TRUE(image);
    std::vector<Box> covered;
    for (const auto& s : shown) covered.push_back(s.second);
    const int w = looks.width_, h = looks.height_;
    const Rgb sky = MedianColour(*image, 0, 0, w, h / 4, covered);
    // The strip is as wide as the car and starts a little below its lowest point, since the points
    // mark parts and not their outlines. At height 1170 with the lowest point at y 700, it runs
    // from row 758 up to, but not including, row 805.
    const Rgb ground = MedianColour(*image, static_cast<int>(left), static_cast<int>(bottom + 0.05 * h), static_cast<int>(right),
                                    static_cast<int>(bottom + 0.09 * h), covered);
    ASSERT_GE(sky[0], 0) << "the interface covers all of the sky";
    ASSERT_GE(ground[0], 0) << "the interface covers the ground under the car";
    EXPECT_GT(Distance(sky, ground), 60) << "sky " << sky[0] << "," << sky[1] << "," << sky[2] << " against ground " << ground[0]
                                         << "," << ground[1] << "," << ground[2];
}

struct WindowShape {
    int width, height;
};

class WindowLooks : public ::testing::TestWithParam<WindowShape> {};

// The menu and a race on one level of each kind of land (meadow 1, winter 6, lava 9, water 11),
// in a tall phone window, a square one and a landscape desktop one: one game per shape.
TEST_P(WindowLooks, MenuAndOneLevelPerLand) {
    // The skip leaves the test before Looks is built, so no game process is started without a
    // display.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts Xvfb)";
    const std::string menu = kMainMenu;
    const std::vector<std::string> menuHud = {menu + "/LevelCounter", menu + "/LevelProgress", menu + "/Buttons/Skins",
                                              menu + "/Buttons/Collection", menu + "/Buttons/Bonus", menu + "/Buttons/AllLevel",
                                              menu + "/Buttons/Offer", menu + "/Buttons/Settings", menu + "/SwipeToPlay",
                                              "Ads/AudioAdLogo/Anchor", "Ads/BannerStrip/Strip"};
    const std::vector<std::string> raceHud = {"RaceHud/Coins", "RaceHud/Tachometer", "RaceHud/RestartButton", "RaceHud/RestoreButton",
                                              "RaceHud/PathBar", "RaceHud/LevelCounter", "RaceHud/Help/Signals",
                                              "RaceHud/Help/MessageSlow", "RaceHud/SlideArea/Pedal", "Ads/AudioAdLogo/Anchor",
                                              "Ads/BannerStrip/Strip"};
    const auto [width, height] = GetParam();
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    Looks looks(width, height);
    ASSERT_TRUE(looks.Menu(1)) << looks.game().StderrText();
    CheckShot(looks, "menu-" + shape, menuHud);
    // Level 1 passes through Menu a second time, which only waits again because that menu is
    // already up. The later levels leave the race before them through GoToMenu.
    for (int level : {1, 6, 9, 11}) {
        ASSERT_TRUE(looks.Menu(level)) << "level " << level << "\n" << looks.game().StderrText();
        looks.Race();
        CheckShot(looks, "level" + std::to_string(level) + "-" + shape, raceHud);
    }
    EXPECT_EQ(looks.game().Finish(), 0) << looks.game().StderrText();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowLooks, ::testing::Values(WindowShape{540, 1170}, WindowShape{900, 900}, WindowShape{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // shape is written like W540x1170.
                             return "W" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
