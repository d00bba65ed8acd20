#pragma once
// A careful player's finger for the scenario tests: starts the race from the main menu and holds
// full throttle where no hint shows, the middle-to-upper part of the hinted band where one does,
// and on opponent levels eases off while the engine gauge is near the top.

#include <functional>

#include "driver_process.h"

struct HintDrive {
    bool stepsOk = true;  // every step the driver was asked for ran
    bool ended = false;   // the race reached its result
    float seconds = 0;    // race time driven
};

// The throttle a careful player holds for the band a hint asks for (0: no hint).
float PowerForBand(int band);

// Drives the race of `level` until its result or `maxSeconds`; lifts the finger at the end.
// `everyTick`, when given, is called after each tenth of a second driven, with the time driven.
HintDrive DriveFollowingHints(DriverProcess& game, int level, float maxSeconds,
                              const std::function<void(float seconds)>& everyTick = {});
