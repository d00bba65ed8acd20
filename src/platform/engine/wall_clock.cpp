/*
 * System time plus an offset that Statics::ResetAll puts back to 0.
 */
#include "platform/engine/wall_clock.h"

#include <ctime>

#include "platform/engine/statics.h"

namespace {
const bool kRegistered = Statics::Register([] { WallClock::offsetSeconds = 0; });
}  // namespace

int64_t WallClock::UtcSeconds() { return static_cast<int64_t>(std::time(nullptr)) + offsetSeconds; }

int64_t WallClock::LocalSeconds() { return LocalSecondsAt(UtcSeconds()); }

int64_t WallClock::LocalSecondsAt(int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // timegm applies no time zone, so at two hours ahead of UTC the result is utcSeconds + 7200.
    return static_cast<int64_t>(timegm(&local));
}
