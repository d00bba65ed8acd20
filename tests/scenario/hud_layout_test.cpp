#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

constexpr const char* kFinish = "MenuCanvas/SafeArea/FinalMenu/FinishUI";

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Inside(double width, double height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
};

Box RectOf(DriverProcess& game, const std::string& path) {
    json answer = game.Send({{"cmd", "object"}, {"path", path}});
    EXPECT_TRUE(answer.contains("rect")) << path << ": " << answer.dump();
    if (!answer.contains("rect")) return {};
    const json& r = answer["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

// The screen's elements that show at the same time, laid out by the shipped content in a tall phone
// window, a square one and a landscape desktop one: none covers another, and the finish screen's
// buttons stay on the screen above the ad banner. Each group below is one screen (a reward game,
// the level-complete and level-failed windows, the main menu, the garage): its elements stand
// apart from each other and inside the window, and each prize card holds its own label.
TEST(HudLayout, ElementsShownTogetherDoNotCoverEachOther) {
    const std::string roulette = std::string(kFinish) + "/RouletteGame";
    const std::string needle = std::string(kFinish) + "/NeedleGame";
    const std::string complete = std::string(kFinish) + "/LevelComplete";
    const std::string menu = "MenuCanvas/SafeArea/MainMenu";
    const std::string garage = "MenuCanvas/SafeArea/GarageWindow/Panel";
    const std::vector<std::vector<std::string>> screens = {
        {roulette + "/Title", roulette + "/Prizes/Coins", roulette + "/Prizes/Box", roulette + "/Prizes/Bonus", roulette + "/TapButton"},
        {needle + "/Title", needle + "/Dial", needle + "/TapButton"},
        // Next stands in Multiply's place on the levels that offer no video, never beside it.
        {complete + "/Card", complete + "/ButtonMultiply", complete + "/ButtonNoThanks", complete + "/Balance"},
        {complete + "/Card", complete + "/ButtonNext", complete + "/ButtonNoThanks", complete + "/Balance"},
        {std::string(kFinish) + "/LevelFailed/Card", std::string(kFinish) + "/LevelFailed/ButtonRetry"},
        {menu + "/LevelCounter", menu + "/LevelProgress", menu + "/Buttons/Skins", menu + "/Buttons/Collection",
         menu + "/Buttons/Bonus", menu + "/Buttons/AllLevel", menu + "/Buttons/Offer", menu + "/Buttons/Settings",
         menu + "/SwipeToPlay"},
        {garage + "/Title", garage + "/Coins", garage + "/Close", garage + "/Categories", garage + "/View/GroupTitle",
         garage + "/View/Left", garage + "/View/Right", garage + "/View/Strips", garage + "/View/Dots",
         garage + "/View/Conditions"},
    };
    const std::string needleTap = std::string(kFinish) + "/NeedleGame/TapButton";
    const std::string rouletteTap = std::string(kFinish) + "/RouletteGame/TapButton";
    const std::string multiply = std::string(kFinish) + "/LevelComplete/ButtonMultiply";
    const std::string badge = multiply + "/Badge";
    const std::string next = std::string(kFinish) + "/LevelComplete/ButtonNext";
    const std::string noThanks = std::string(kFinish) + "/LevelComplete/ButtonNoThanks";
    const std::string banner = "Ads/BannerStrip/Strip";
    const std::string adLogo = "Ads/AudioAdLogo/Anchor";
    const std::pair<std::string, std::string> apart[] = {
        // A tap on the reward game's button must not land on what the level-complete window shows next.
        {needleTap, multiply}, {needleTap, badge}, {needleTap, next}, {needleTap, noThanks},
        {rouletteTap, multiply}, {rouletteTap, badge}, {rouletteTap, next}, {rouletteTap, noThanks},
        {needleTap, banner}, {rouletteTap, banner}, {multiply, banner}, {next, banner}, {noThanks, banner},
        {adLogo, "RaceHud/Coins"}, {adLogo, "RaceHud/Tachometer"}, {adLogo, "RaceHud/RestartButton"},
        {adLogo, "RaceHud/PathBar"}, {adLogo, "RaceHud/PathBar/Point"}, {adLogo, "RaceHud/LevelCounter"},
        {adLogo, std::string(kFinish) + "/LevelComplete/Balance"}, {adLogo, "MenuCanvas/SafeArea/MainMenu/LevelCounter"},
        {"RaceHud/Help/Signals", "RaceHud/Tachometer"}, {"RaceHud/Help/Signals", "RaceHud/RestartButton"},
        {"RaceHud/Help/Signals", "RaceHud/Help/MessageSlow"}, {"RaceHud/Help/Signals", "RaceHud/Coins"},
        {"RaceHud/LevelCounter", "RaceHud/Coins"}, {"RaceHud/LevelCounter", "RaceHud/RestartButton"},
    };
    const std::string onScreen[] = {needleTap, rouletteTap, multiply, next, noThanks, adLogo};
    for (auto [width, height] : {std::pair{540, 1170}, {900, 900}, {1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        DriverProcess game(MakeTempDir(), {"--size", std::to_string(width) + "x" + std::to_string(height)});
        ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
        for (const auto& [a, b] : apart) {
            Box ra = RectOf(game, a), rb = RectOf(game, b);
            EXPECT_FALSE(ra.Overlaps(rb)) << a << " [" << ra.x << "," << ra.y << " " << ra.w << "x" << ra.h << "] covers " << b
                                          << " [" << rb.x << "," << rb.y << " " << rb.w << "x" << rb.h << "]";
        }
        for (const std::string& path : onScreen) {
            Box r = RectOf(game, path);
            EXPECT_TRUE(r.Inside(width, height)) << path << " leaves the window: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        for (const auto& screen : screens) {
            std::vector<Box> rects;
            for (const std::string& path : screen) rects.push_back(RectOf(game, path));
            for (size_t i = 0; i < screen.size(); ++i) {
                const Box& r = rects[i];
                EXPECT_TRUE(r.Inside(width, height)) << screen[i] << " leaves the window: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
                for (size_t j = i + 1; j < screen.size(); ++j)
                    EXPECT_FALSE(r.Overlaps(rects[j])) << screen[i] << " covers " << screen[j];
            }
        }
        for (const char* card : {"Coins", "Box", "Bonus"}) {
            const std::string path = roulette + "/Prizes/" + card;
            Box c = RectOf(game, path), label = RectOf(game, path + "/Label");
            EXPECT_TRUE(label.x >= c.x && label.y >= c.y && label.x + label.w <= c.x + c.w && label.y + label.h <= c.y + c.h)
                << path << "'s label sticks out of its card";
        }
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
}

double AngleDegrees(const json& from, const json& a, const json& b) {
    double u[3], v[3], dot = 0, uu = 0, vv = 0;
    for (int i = 0; i < 3; ++i) {
        u[i] = a[i].get<double>() - from[i].get<double>();
        v[i] = b[i].get<double>() - from[i].get<double>();
        dot += u[i] * v[i], uu += u[i] * u[i], vv += v[i] * v[i];
    }
    return std::acos(dot / std::sqrt(uu * vv)) * 180 / 3.14159265358979;
}

// Level 1's number sign, seen from the menu camera, stands well aside of the truck: the truck spans
// about 15 degrees of the view, the sign must not stand within twice that of the truck's middle.
TEST(HudLayout, LevelSignStandsClearOfTheTruckOnTheMenu) {
    DriverProcess game(MakeTempDir());
    ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
    ASSERT_TRUE(game.WaitFor("", "ScenesLoader", "currentSceneName", "Level_01", 10));
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"seconds", 2}})["ok"]);
    const json camera = game.Send({{"cmd", "object"}, {"path", "Main Camera"}})["position"];
    const json truck = game.Send({{"cmd", "object"}, {"path", "PlayerVehicle"}})["position"];
    const json sign = game.Send({{"cmd", "object"}, {"path", "LevelSign/Board"}})["position"];
    ASSERT_TRUE(camera.is_array() && truck.is_array() && sign.is_array());
    EXPECT_GT(AngleDegrees(camera, truck, sign), 30.0) << "camera " << camera << ", truck " << truck << ", sign " << sign;
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
