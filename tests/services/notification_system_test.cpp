/*
 * Checks that the reminder notifications are scheduled once per player and with the right times
 * and texts. Launch stands for one start of the game: it builds a short-lived world with a
 * NotificationSystem and runs one frame. What outlasts a launch is static, namely the settings
 * store with its four keys and the notification service's pending list. The tests alter one or the
 * other between launches to show which of them decides what is scheduled.
 */
#include "services/notification_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/local_notification_service.h"
#include "platform/store/settings_store.h"

namespace {

constexpr const char* kKeys[] = {"StartNotification", "StartNotificationRepeat1", "StartNotificationRepeat2",
                                 "StartNotificationRepeat3"};

// One launch after another on the same memory store; the stand-in's schedule stays in memory
// between them, as its file keeps it between real launches.
class NotificationSystemTest : public ::testing::Test {
protected:
    NotificationSystemTest() {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        // The clock reads now through this, so a test moves time forward just by changing the
        // member.
        LocalNotificationService::clock = [this] { return now; };
        LocalNotificationService::deliver = [](const ScheduledNotification&) {};
    }
    ~NotificationSystemTest() override { Statics::ResetAll(); }

    void Launch() {
        // The world and its component end with this function, so a second launch can only learn of
        // the first through the static store and service.
        World world;
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<NotificationSystem>();
        world.Frame(1.0f / 60);
    }

    std::vector<ScheduledNotification> Pending() const { return LocalNotificationService::Pending(); }

    // In seconds, as the expected deliveries add hours times 3600: the first reminder, 24 hours
    // on, falls at 1,800,086,400.
    int64_t now = 1'800'000'000;
};

TEST_F(NotificationSystemTest, FirstLaunchSchedulesFourAndSetsEveryKey) {
    Launch();
    const std::vector<ScheduledNotification> pending = Pending();
    ASSERT_EQ(pending.size(), 4u);
    struct Expected {
        int64_t delayHours;
        int64_t repeatSeconds;
        NotificationContent content;
    };
    // Only the first reminder is a one-off. The other three start 48, 96 and 144 hours after
    // launch and then repeat with an interval of 3600 seconds.
    const Expected expected[] = {{24, 0, NotificationSystem::PrepareNotificationContent(true, 0)},
                                 {48, 3600, NotificationSystem::PrepareNotificationContent(false, 1)},
                                 {96, 3600, NotificationSystem::PrepareNotificationContent(false, 2)},
                                 {144, 3600, NotificationSystem::PrepareNotificationContent(false, 3)}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pending[i].firstDelivery, now + expected[i].delayHours * 3600);
        EXPECT_EQ(pending[i].repeatSeconds, expected[i].repeatSeconds);
        EXPECT_EQ(pending[i].content.body, expected[i].content.body);
        EXPECT_EQ(pending[i].content.title, "Hello driver!");
        EXPECT_EQ(pending[i].content.categoryIdentifier, "notification.category.nextdaynotif");
    }
    for (const char* key : kKeys) EXPECT_EQ(SettingsStore::GetInt(key), 1) << key;
    EXPECT_TRUE(Log::Contains("Hello 🚦"));
}

TEST_F(NotificationSystemTest, SecondLaunchSchedulesNothingWhateverHappenedToThePendingOnes) {
    Launch();
    LocalNotificationService::Reset();  // the player cleared every pending notification
    // Set again after Reset so that the second launch still takes its time from now.
    LocalNotificationService::clock = [this] { return now; };
    now += 3 * 24 * 3600;
    Launch();
    // The keys decide, not the pending list: all four are still set, so nothing is scheduled even
    // though the list was emptied.
    EXPECT_TRUE(Pending().empty());
}

TEST_F(NotificationSystemTest, APartlyClearedStoreSchedulesOnlyWhatIsMissing) {
    // With the first key already set, just the three repeating reminders are scheduled, and the
    // list begins with content number 1.
    SettingsStore::SetInt("StartNotification", 1);
    Launch();
    std::vector<ScheduledNotification> pending = Pending();
    ASSERT_EQ(pending.size(), 3u);
    for (const ScheduledNotification& n : pending) EXPECT_EQ(n.repeatSeconds, 3600);
    EXPECT_EQ(pending[0].content.body, NotificationSystem::PrepareNotificationContent(false, 1).body);

    // The list is emptied so that the count below covers the next launch alone. The launch above
    // has set the missing keys, and deleting one of them brings back that reminder only, with its
    // own 96 hour delay counted from the current time.
    LocalNotificationService::Reset();
    LocalNotificationService::clock = [this] { return now; };
    SettingsStore::DeleteKey("StartNotificationRepeat2");
    Launch();
    pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].firstDelivery, now + 96 * 3600);
}

TEST_F(NotificationSystemTest, BodiesCarryTheirEmojiAsSingleCharacters) {
    EXPECT_EQ(NotificationSystem::PrepareNotificationContent(true, 0).body,
              "Engine started \U0001F6A6, cars ready \U0001F697 just waiting for YOU. Get in the game to play new levels "
              "\U0001F3AE");
    EXPECT_EQ(NotificationSystem::PrepareNotificationContent(false, 3).body,
              NotificationSystem::PrepareNotificationContent(true, 0).body);
    EXPECT_EQ(NotificationSystem::PrepareNotificationContent(false, 2).body,
              "Your record is broken! But especially for YOU we have the KORVALIS set - come and try it out \U0001F3C1");
    struct Case {
        const char* hex;
        const char* utf8;
    };
    // Hex digits may be in either case, and the valid codes cover UTF-8 lengths from one byte (41)
    // to four (1F6A6). Text that isn't purely hex, even by a trailing space, gives an empty
    // string, as do the surrogate D800 and 110000, one past the last Unicode code point.
    for (Case c : {Case{"1F6A6", "\U0001F6A6"}, Case{"1f697", "\U0001F697"}, Case{"41", "A"}, Case{"E9", "\u00E9"},
                   Case{"20AC", "\u20AC"}, Case{"", ""}, Case{"XYZ", ""}, Case{"1F6A6 ", ""}, Case{"D800", ""},
                   Case{"110000", ""}}) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(NotificationSystem::EmojiFromHex(c.hex), c.utf8);
    }
}

}  // namespace
