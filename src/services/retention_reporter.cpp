/*
 * Keeps a start date and a stage number in the settings store and moves through the stages as
 * calendar days pass. The first run only records the date. A later run compares it with now and,
 * once the day for the current stage has come, stores the next stage and sends one event; after
 * stage 2 nothing more is sent.
 */
#include "services/retention_reporter.h"

#include <charconv>
#include <ctime>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/wall_clock.h"
#include "platform/scene/field_registry.h"
#include "platform/services/attribution_service.h"
#include "platform/store/settings_store.h"

namespace {

constexpr const char* kStartDateKey = "AF_StartDate";
constexpr const char* kIterationKey = "AF_Iteration";
constexpr int64_t kSecondsPerDay = 86400;

// Rounds down where C++ division rounds toward zero, so times before 1970 land on the right date:
// -1 second belongs to day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void RetentionReporter::Start() { ReportRetention(LocalNowSeconds()); }

void RetentionReporter::ReportRetention(int64_t localNowSeconds) {
    if (!SettingsStore::HasKey(kStartDateKey)) {
        SettingsStore::SetString(kStartDateKey, std::to_string(localNowSeconds));
        SettingsStore::SetInt(kIterationKey, 0);
        return;
    }

    int targetDay = 0;
    switch (SettingsStore::GetInt(kIterationKey)) {
        case 0: targetDay = 1; break;
        case 1: targetDay = 2; break;
        default: return;
    }

    const std::string text = SettingsStore::GetString(kStartDateKey);
    int64_t startSeconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), startSeconds);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        // Only we write the key; anything else there is damage we will not guess around.
        Log::Error("RetentionReporter-Start-AF_StartDate is not a whole number");
        return;
    }

    // A late return still counts: with stage 0 stored, coming back after five days reports day 1.
    if (CalendarDaysBetween(startSeconds, localNowSeconds) < targetDay) return;

    const std::string day = std::to_string(targetDay);
    // Stored before the event goes out, so the next start moves on to the following stage whatever
    // becomes of this event.
    SettingsStore::SetInt(kIterationKey, targetDay);
    AttributionService::SendEvent("Ret_" + day, {{"Type", "Retention"}, {"Day", day}});
}

int64_t RetentionReporter::LocalNowSeconds() { return WallClock::LocalSeconds(); }

int64_t RetentionReporter::CalendarDaysBetween(int64_t fromLocalSeconds, int64_t toLocalSeconds) {
    // Counts the midnights crossed, not spans of 24 hours: from 23:59 to 00:01 is one day.
    return FloorDiv(toLocalSeconds, kSecondsPerDay) - FloorDiv(fromLocalSeconds, kSecondsPerDay);
}

void RetentionReporter::Describe(Fields<RetentionReporter>&) {}
