/*
 * Checks a notification schedule that outlives the process, without a desktop or real waiting. The
 * fixture points the data path at a folder of its own and gives the service two callbacks: a clock
 * that returns `now`, and a deliver function that appends each title to `shown`. Tests move time
 * by changing `now`, have due entries delivered directly or through the service dispatcher, and
 * compare `shown` and the pending list. A relaunch is a reset followed by the same installation,
 * so what is pending after it was read from the stored file.
 */
#include "platform/services/local_notification_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/wall_clock.h"
#include "platform/services/service_dispatcher.h"

namespace {

// A data folder of its own, a clock the test moves and a recorder in place of the desktop.
class LocalNotificationServiceTest : public ::testing::Test {
protected:
    LocalNotificationServiceTest() {
        Log::SetEcho(false);
        // Statics are reset before the path and callbacks are set, so the test's own values are
        // the ones left in place.
        Statics::ResetAll();
        // The steady clock's tick count gives each fixture its own folder name. The folder is not
        // created here, so a test that plants a file makes it first.
        dir = std::filesystem::temp_directory_path() /
              ("mudline-notifications-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        Application::persistentDataPath = dir.string();
        Install();
    }
    ~LocalNotificationServiceTest() override {
        Statics::ResetAll();
        Application::persistentDataPath.clear();
        // With the error_code overload a failed removal is reported through the argument and
        // cannot throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // What a new launch starts with: the stored schedule, the test's clock and recorder.
    void Relaunch() {
        LocalNotificationService::Reset();
        Install();
    }
    // Both callbacks capture `this` and read `now` when called, so a later change to `now` takes
    // effect at once. They are set before Initialize, so anything it does already uses them, and
    // they must not be called once the fixture is gone.
    void Install() {
        LocalNotificationService::clock = [this] { return now; };
        LocalNotificationService::deliver = [this](const ScheduledNotification& n) { shown.push_back(n.content.title); };
        LocalNotificationService::Initialize();
    }

    std::filesystem::path dir;
    // A fixed starting second keeps the expected delivery times exact.
    int64_t now = 1'700'000'000;
    std::vector<std::string> shown;
};

TEST_F(LocalNotificationServiceTest, TheScheduleIsKeptAcrossLaunches) {
    LocalNotificationService::Schedule({"once", "body", "cat", "icon", "icon"}, now + 100);
    LocalNotificationService::Schedule({"hourly", "body 🏁", "cat", "icon", "icon"}, now + 200, 3600);
    Relaunch();
    const auto& pending = LocalNotificationService::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].identifier, "1");
    EXPECT_EQ(pending[0].firstDelivery, now + 100);
    EXPECT_EQ(pending[0].repeatSeconds, 0);
    EXPECT_EQ(pending[1].content.body, "body 🏁");
    EXPECT_EQ(pending[1].repeatSeconds, 3600);
    // Identifiers go on from where the last launch left them.
    EXPECT_EQ(LocalNotificationService::Schedule({"third"}, now), "3");
}

TEST_F(LocalNotificationServiceTest, ADueOneOffIsShownOnceAndARepeatMovesOnToItsNextTime) {
    LocalNotificationService::Schedule({"once"}, now + 100);
    LocalNotificationService::Schedule({"hourly"}, now + 200, 3600);
    LocalNotificationService::DeliverDue();
    EXPECT_TRUE(shown.empty());
    // The one-off was due at +100 and the repeat at +200, so at +250 both are due and come out in
    // that order.
    now += 250;
    LocalNotificationService::DeliverDue();
    EXPECT_EQ(shown, (std::vector<std::string>{"once", "hourly"}));
    ASSERT_EQ(LocalNotificationService::Pending().size(), 1u);
    // `now` has moved by 250, so `now - 250` is the start again, and the next delivery is one
    // interval after the planned time, not after the late delivery.
    EXPECT_EQ(LocalNotificationService::Pending()[0].nextDelivery, now - 250 + 200 + 3600);
    // A whole day away shows the repeat once, not once per missed hour.
    now += 24 * 3600;
    LocalNotificationService::DeliverDue();
    EXPECT_EQ(shown.size(), 3u);
    // The clock stands at start + 86650. Repeats fall on start + 200 + 3600k: k = 24 gives 86600,
    // already past, and k = 25 gives 90200, which is 3550 seconds ahead.
    EXPECT_GT(LocalNotificationService::Pending()[0].nextDelivery, now);
    EXPECT_LE(LocalNotificationService::Pending()[0].nextDelivery, now + 3600);
    Relaunch();
    EXPECT_EQ(LocalNotificationService::Pending().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, WhileRunningTheScheduleIsLookedAtEverySecond) {
    ServiceDispatcher::Reset();
    Relaunch();
    LocalNotificationService::Schedule({"soon"}, now + 1);
    now += 5;
    // Nothing here calls DeliverDue, so the check the service runs on the dispatcher has to do it.
    // Dispatcher time and `now` are separate, which is why both are moved.
    ServiceDispatcher::Advance(LocalNotificationService::kCheckSeconds);
    EXPECT_EQ(shown, std::vector<std::string>{"soon"});
}

// Left to itself the schedule keeps the game's clock: moving that clock a day on (as the driver's
// `clock` command does) brings a next-day notification due, and the delivery is recorded.
TEST_F(LocalNotificationServiceTest, TheGamesClockMovesTheSchedule) {
    LocalNotificationService::clock = nullptr;
    EXPECT_EQ(LocalNotificationService::Now(), WallClock::UtcSeconds());
    LocalNotificationService::Schedule({"tomorrow", "body", "cat", "icon", "icon"}, LocalNotificationService::Now() + 24 * 3600);
    LocalNotificationService::DeliverDue();
    EXPECT_TRUE(shown.empty());
    // The extra minute puts the clock clearly past the delivery time.
    WallClock::offsetSeconds = 24 * 3600 + 60;
    EXPECT_GE(LocalNotificationService::Now(), WallClock::UtcSeconds() - 1);
    LocalNotificationService::DeliverDue();
    EXPECT_EQ(shown, std::vector<std::string>{"tomorrow"});
    ASSERT_EQ(LocalNotificationService::Delivered().size(), 1u);
    EXPECT_EQ(LocalNotificationService::Delivered()[0].content.title, "tomorrow");
    EXPECT_TRUE(LocalNotificationService::Pending().empty());
}

TEST_F(LocalNotificationServiceTest, ADamagedFileStartsAnEmptyScheduleAndKeepsGoodEntries) {
    std::filesystem::create_directories(dir);
    // Of the three entries only the first is usable: the second lacks an identifier and the third
    // is a bare number. Each bad entry is dropped without taking the good one along.
    std::ofstream(dir / "notifications.json")
        << R"({"nextNumber": 7, "pending": [{"identifier": "5", "title": "kept", "firstDelivery": 10},
                                           {"title": "no identifier", "firstDelivery": 10}, 42]})";
    Relaunch();
    ASSERT_EQ(LocalNotificationService::Pending().size(), 1u);
    EXPECT_EQ(LocalNotificationService::Pending()[0].content.title, "kept");
    // This text cannot be parsed at all, so even the entry kept a moment ago is gone after the
    // relaunch.
    std::ofstream(dir / "notifications.json", std::ios::trunc) << "{broken";
    Relaunch();
    EXPECT_TRUE(LocalNotificationService::Pending().empty());
}

}  // namespace
