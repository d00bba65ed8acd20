#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

json Call(DriverProcess& game, const std::string& component, const std::string& method, json args = json::array()) {
    return game.Send({{"cmd", "call"}, {"component", component}, {"method", method}, {"args", args}});
}

float TrackPosition(DriverProcess& game) {
    json x = game.Send({{"cmd", "get"}, {"component", "PlayerController"}, {"field", "positionX"}});
    return x.value("value", 0.0f);
}

// The test track driven as a player would: the race is started the way the race
// controller starts an asphalt level, then one finger holds full throttle.
TEST(TestTrack, FullThrottleReachesTheEnd) {
    DriverProcess game(MakeTempDir(), {"--scene", "TestTrack"});
    // The scene's components start in the first frame, as they would before any race.
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"]);
    // The scene's starter runs the race start itself; started by hand only without it.
    json started = game.Send({{"cmd", "get"}, {"component", "TestTrackStart"}, {"field", "started"}});
    if (!started.value("value", false)) {
        for (auto [method, args] : {std::pair<const char*, json>{"Init", {"MudFloor", 0}}, {"StartGame", json::array()},
                                    {"SetAsphaltLevelParameter", {true}}, {"SetDrag", json::array()},
                                    {"ResetDeep", json::array()}, {"NeutralOff", json::array()}}) {
            json answer = Call(game, "PlayerController", method, args);
            ASSERT_TRUE(answer["ok"]) << method << ": " << answer.dump();
        }
        ASSERT_TRUE(Call(game, "Accelerator", "StartGame", {false})["ok"]);
    }

    json screen = game.Send({{"cmd", "screen"}});
    float w = screen.value("width", 540.0f), h = screen.value("height", 1170.0f);
    game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", w / 2}, {"y", h * 0.7f}});
    // The throttle takes the slide's origin in the frame of the press; a move in
    // that same frame would become the origin and leave the pedal at half power.
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"]);
    // Well past the slide that gives full power, whatever the dpi.
    game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", w / 2}, {"y", h * 0.2f}});

    float x = 0;
    for (int i = 0; i < 18 && x < 430; ++i) {
        ASSERT_TRUE(game.Send({{"cmd", "step"}, {"seconds", 5}})["ok"]);
        x = TrackPosition(game);
        json lost = game.Send({{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", "endLevel"}});
        ASSERT_FALSE(lost.value("value", false)) << "the race ended at x = " << x;
    }
    EXPECT_GE(x, 430) << "stopped short of the end marker";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
