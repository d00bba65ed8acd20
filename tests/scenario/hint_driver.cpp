/*
 * Throttle here is the height of one held finger: after starting the level, each pass reads the
 * game's state, slides the finger to match and steps six frames.
 */
#include "hint_driver.h"

float PowerForBand(int band) {
    switch (band) {
        case 1: return 0.4f;
        case 2: return 0.7f;
        default: return 1.0f;
    }
}

HintDrive DriveFollowingHints(DriverProcess& game, int level, float maxSeconds,
                              const std::function<void(float seconds)>& everyTick) {
    HintDrive drive;
    // The old flag is and-ed in last, so a step is still sent after a failure, but one failure
    // sticks and stops the drive.
    auto step = [&](int frames) { drive.stepsOk = game.Send({{"cmd", "step"}, {"frames", frames}})["ok"] == true && drive.stepsOk; };
    game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "StartLevel"}});
    step(2);
    DeclineTestDrive(game);
    step(58);
    const float dpi = game.Send({{"cmd", "screen"}}).value("dpi", 160.0f);
    const float x = 270, y0 = 800, inch = 0.75f * dpi;  // the slide's full travel either way
    game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y0}});
    step(2);
    bool cooling = false;
    for (; drive.stepsOk && drive.seconds < maxSeconds && !drive.ended; drive.seconds += 0.1f) {
        const int band = game.Get("SystemHelp", "ID").get<int>();
        // On an opponent level the engine gauge heats at full throttle: ease off near the top until it cools.
        if (level % 5 == 0) {
            const float heat = game.Get("EngineBurn", "temperature").get<float>();
            // Two thresholds prevent flicker: 0.95 starts cooling, 0.7 merely keeps it going, 0.6
            // ends it.
            cooling = heat > 0.9f || (cooling && heat > 0.6f);
        }
        const float power = cooling ? 0.35f : PowerForBand(band);
        // Power 0.5 is the touch point; at 160 dpi, 0.7 puts y at 752 and 0.35 at 836.
        game.Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y0 - (2 * power - 1) * inch}});
        step(6);
        drive.ended = game.Get("GlobalVariables", "endLevel") == true;
        // The loop adds this tenth only after the body.
        if (everyTick) everyTick(drive.seconds + 0.1f);
    }
    game.Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y0}});
    return drive;
}
