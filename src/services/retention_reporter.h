#pragma once

// Reports the player's return on the first and on the second calendar day after the first launch
// to the attribution service, one stage per start at most. A component of the services object;
// it owns the keys "AF_StartDate" and "AF_Iteration".

#include <cstdint>

#include "platform/engine/component.h"

template <class T>
class Fields;

class RetentionReporter : public Component {
public:
    void Start() override;

    // The check of one start, at a local wall-clock time given as seconds from local 1970-01-01.
    void ReportRetention(int64_t localNowSeconds);

    // Now, as seconds from local 1970-01-01 00:00:00.
    static int64_t LocalNowSeconds();
    // Whole calendar days from the date of one such time to the date of another.
    static int64_t CalendarDaysBetween(int64_t fromLocalSeconds, int64_t toLocalSeconds);

    static void Describe(Fields<RetentionReporter>& f);
};
