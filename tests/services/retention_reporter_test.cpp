/*
 * Checks the retention events sent as a player returns on later calendar days. Each simulated
 * start calls ReportRetention with a chosen time, and the events are then taken from the
 * attribution service's sink. Progress lives in the settings store: AF_StartDate holds the first
 * launch and AF_Iteration the last stage sent. The same reporter can therefore act as a new player
 * once the store is emptied.
 */
#include "services/retention_reporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/attribution_service.h"
#include "platform/services/event_sink.h"
#include "platform/store/settings_store.h"

namespace {

constexpr int64_t kDay = 86400;
// At 10:00, midnight is 14 hours away, which is where the 14 * 3600 offsets below come from.
constexpr int64_t kFirstLaunch = 19000 * kDay + 10 * 3600;  // some local date, 10:00

class RetentionReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        reporter = GameObject::Create("Services")->AddComponent<RetentionReporter>();
    }
    void TearDown() override { Statics::ResetAll(); }

    // One start at `at`; the names of what it sent.
    std::vector<std::string> StartAt(int64_t at) {
        reporter->ReportRetention(at);
        std::vector<std::string> names;
        // Taking the events also empties the sink, so the result holds only what this start sent.
        for (const auto& e : AttributionService::Sink().Take()) names.push_back(e["name"]);
        return names;
    }

    World world;
    RetentionReporter* reporter = nullptr;
};

struct Start {
    int64_t at;
    const char* sends;  // "" for nothing
    int stage;
};

TEST_F(RetentionReporterTest, OneStagePerStartByCalendarDay) {
    // A start sends the next stage when enough calendar days have passed for it, and at most one
    // stage at a time. On day 5 with stage 0, Ret_1 goes out; a minute later day 5 still satisfies
    // stage 2, so Ret_2 follows. After stage 2 nothing more is sent, even on day 30.
    const std::vector<std::vector<Start>> runs = {
        // day by day
        {{kFirstLaunch, "", 0},
         {kFirstLaunch + 13 * 3600 + 59 * 60, "", 0},     // 23:59 the same day
         {kFirstLaunch + 14 * 3600 + 60, "Ret_1", 1},     // one minute past midnight
         {kFirstLaunch + 20 * 3600, "", 1},               // again that day
         {kFirstLaunch + kDay + 14 * 3600, "Ret_2", 2},   // 00:00 two days on
         {kFirstLaunch + 30 * kDay, "", 2}},
        // back only on day 5: one stage each start
        {{kFirstLaunch, "", 0}, {kFirstLaunch + 5 * kDay, "Ret_1", 1}, {kFirstLaunch + 5 * kDay + 60, "Ret_2", 2}},
        // a clock set back sends nothing
        {{kFirstLaunch, "", 0}, {kFirstLaunch - 3 * kDay, "", 0}},
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        SettingsStore::DeleteAll();
        for (size_t s = 0; s < runs[r].size(); ++s) {
            SCOPED_TRACE("run " + std::to_string(r) + ", start " + std::to_string(s));
            auto sent = StartAt(runs[r][s].at);
            std::string sends = runs[r][s].sends;
            EXPECT_EQ(sent, sends.empty() ? std::vector<std::string>{} : std::vector<std::string>{sends});
            // The default of -1 tells a missing key from stage 0, so the very first start must
            // have written the 0.
            EXPECT_EQ(SettingsStore::GetInt("AF_Iteration", -1), runs[r][s].stage);
        }
        // The first launch stays the reference for the whole run; later starts, even one with an
        // earlier clock, must not overwrite it.
        EXPECT_EQ(SettingsStore::GetString("AF_StartDate"), std::to_string(kFirstLaunch));
    }
}

TEST_F(RetentionReporterTest, EventCarriesTypeAndDayAsText) {
    // This start stores the date and its sink is drained, leaving the next call's event as the
    // only one.
    StartAt(kFirstLaunch);
    reporter->ReportRetention(kFirstLaunch + kDay);
    auto events = AttributionService::Sink().Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"], nlohmann::ordered_json::parse(R"({"Day":"1","Type":"Retention"})"));
}

TEST_F(RetentionReporterTest, DamagedStartDateSendsNothingAndSaysSo) {
    SettingsStore::SetString("AF_StartDate", "yesterday");
    SettingsStore::SetInt("AF_Iteration", 0);
    // Ten days would be enough for a stage if the date could be read, so the empty result comes
    // from the damaged text.
    EXPECT_TRUE(StartAt(kFirstLaunch + 10 * kDay).empty());
    EXPECT_EQ(SettingsStore::GetInt("AF_Iteration"), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "RetentionReporter-Start-AF_StartDate is not a whole number"));
}

TEST(RetentionReporterDays, CalendarDatesIgnoreTheTimeOfDay) {
    // One second before midnight is still day 0 and midnight itself is day 1, though less than 24
    // hours have passed.
    EXPECT_EQ(RetentionReporter::CalendarDaysBetween(kFirstLaunch, kFirstLaunch + 14 * 3600 - 1), 0);
    EXPECT_EQ(RetentionReporter::CalendarDaysBetween(kFirstLaunch, kFirstLaunch + 14 * 3600), 1);
    // Second -1 belongs to day -1. Plain integer division would round it to day 0 and give a
    // difference of 0.
    EXPECT_EQ(RetentionReporter::CalendarDaysBetween(-1, 0), 1);  // before 1970 still floors to a date
}

}  // namespace
