#pragma once

#include <cstdint>

// The wall clock the game reads wherever it needs the date or the time of day (time away, calendar
// days, schedules): the system clock, moved by an offset that the driver's `clock` command and the
// --clock flag set, so a test or a person can let a day pass without waiting for it. The frame
// clock (Time) is separate and never moves with it.
class WallClock {
public:
    // Seconds the game's clock runs ahead of the system clock (negative: behind).
    static inline int64_t offsetSeconds = 0;

    // Seconds since 1970-01-01 00:00 UTC, as the game sees them.
    static int64_t UtcSeconds();
    // The same instant written in local calendar time and read back as if it were UTC: whole
    // seconds from local 1970-01-01 00:00.
    static int64_t LocalSeconds();
    // That local reading of a given UTC instant.
    static int64_t LocalSecondsAt(int64_t utcSeconds);
};
