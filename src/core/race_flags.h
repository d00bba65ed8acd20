#pragma once

// The race's class-level flags and the level kinds decided when a race starts. The race flow sets
// the bonus flags and reads the result; the finish line, the vehicles and the level decide the rest.
// They live for the whole process and reset with the other class-level state between runs.

#include <cstdint>
#include <string>

class RaceFlags {
public:
    // Defined with their reset in race_flags.cpp, so that any use links the reset in.
    static bool victory;
    static bool usingRouletteInFinish;
    static bool bonusLevelGame;
    static bool bonusWithOpponent;

    // Levels whose race runs on asphalt (none above the last of them).
    static constexpr int kAsphaltLevels[] = {2, 7, 12, 18, 24, 31, 37};
    static constexpr int kHardModeLastLevel = 40;

    static void ResetFlags();

    static bool IsOpponentLevel(int32_t level) { return level % 5 == 0 && level >= 2; }
    static bool IsAsphaltLevel(int32_t level);
    // The opponent strength of an opponent level: its "HM-" key while hard mode is on, else 0.
    static int OpponentStrength(int32_t level);
    // The hard-mode key of an opponent level 5 .. 40, or empty.
    static std::string HardModeKey(int32_t level);
};
