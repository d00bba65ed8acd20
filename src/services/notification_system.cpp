/*
 * Hands the local notifications to the platform service at start and stores one flag for each, so
 * later starts skip those already scheduled. Start must initialise the service before the two
 * scheduling methods use it. Both take their text from PrepareNotificationContent, whose emoji are
 * built at run time from hexadecimal code points.
 */
#include "services/notification_system.h"

#include <charconv>

#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

namespace {

// In seconds, the unit in which the delays are added to LocalNotificationService::Now().
constexpr int64_t kDay = 24 * 3600;
// The first delivery of repeating notification i, by i - 1, in hours after the launch.
constexpr int64_t kRepeatDelayHours[] = {48, 96, 144};

std::string EngineStartedBody() {
    return "Engine started " + NotificationSystem::EmojiFromHex("1F6A6") + ", cars ready " +
           NotificationSystem::EmojiFromHex("1F697") + " just waiting for YOU. Get in the game to play new levels " +
           NotificationSystem::EmojiFromHex("1F3AE");
}

}  // namespace

void NotificationSystem::Describe(Fields<NotificationSystem>& f) {
    f.Method("ScheduleLocalNotification", &NotificationSystem::ScheduleLocalNotification);
    f.Method("ScheduleRepeatLocalNotification", &NotificationSystem::ScheduleRepeatLocalNotification);
    f.Method("GetPendingLocalNotifications", &NotificationSystem::GetPendingLocalNotifications);
}

std::string NotificationSystem::EmojiFromHex(const std::string& hex) {
    uint32_t code = 0;
    // Parsing takes bare digits, without a 0x prefix, and stops at the first character that is not
    // hexadecimal. Comparing end with the end of the text therefore rejects input such as
    // "1F6A6x", and a value too large for 32 bits comes back as an error in ec.
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
    if (hex.empty() || ec != std::errc() || end != hex.data() + hex.size() || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return {};
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Four bytes carry 3, 6, 6 and 6 bits of the code point. For 1F6A6 the parts are 0, 1F, 1A
        // and 26, which gives the bytes F0 9F 9A A6.
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

NotificationContent NotificationSystem::PrepareNotificationContent(bool once, int id) {
    NotificationContent content{kTitle, EngineStartedBody(), kCategory, kIcon, kIcon};
    if (once) return content;
    // Only the body changes for a repeating notification; title, category and icons stay as set
    // above.
    if (id == 1) content.body = "New cars in the garage waiting just for you! Only 30 minutes left to try them out!";
    else if (id == 2)
        content.body = "Your record is broken! But especially for YOU we have the KORVALIS set - come and try it out " +
                       EmojiFromHex("1F3C1");
    return content;
}

void NotificationSystem::ScheduleLocalNotification() {
    // The presence of the key is what counts; its value is not read.
    if (SettingsStore::HasKey(kStartKey)) return;
    LocalNotificationService::Schedule(PrepareNotificationContent(true, 0), LocalNotificationService::Now() + kDay);
    SettingsStore::SetInt(kStartKey, 1);
}

void NotificationSystem::ScheduleRepeatLocalNotification() {
    // The same i picks the stored key, the content and the delay, so the three must stay aligned.
    // For i = 2 the key is StartNotificationRepeat2 and the first delivery is 96 hours, or 345600
    // seconds, from now.
    for (int i = 1; i <= 3; ++i) {
        std::string key = kRepeatKeyPrefix + std::to_string(i);
        if (SettingsStore::HasKey(key)) continue;
        LocalNotificationService::Schedule(PrepareNotificationContent(false, i),
                                           LocalNotificationService::Now() + kRepeatDelayHours[i - 1] * 3600,
                                           LocalNotificationService::kHourlyRepeat);
        // Each flag is written right after its own notification is scheduled, so a run that stops
        // midway leaves just the remaining ones for the next start.
        SettingsStore::SetInt(key, 1);
    }
}

void NotificationSystem::GetPendingLocalNotifications() {
    for (const ScheduledNotification& n : LocalNotificationService::Pending()) {
        Log::Info("Notification request ID: " + n.identifier);
        Log::Info("Notification title: " + n.content.title);
        Log::Info("Notification body: " + n.content.body);
    }
}

void NotificationSystem::Start() {
    LocalNotificationService::Initialize();
    ScheduleLocalNotification();
    ScheduleRepeatLocalNotification();
    Log::Info("Hello " + EmojiFromHex("1F6A6"));
}
