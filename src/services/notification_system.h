#pragma once
// The reminders: on the first launch it schedules one notification a day later and three that
// start after two, four and six days and then repeat every hour, each once per installation, with
// stored flags saying which are scheduled. One sits on the main scene's services object; no state
// of its own beyond the store's keys; lives with the main scene.

#include <string>

#include "platform/engine/component.h"
#include "platform/services/local_notification_service.h"

template <class T>
class Fields;

class NotificationSystem : public Component {
public:
    static constexpr const char* kStartKey = "StartNotification";
    static constexpr const char* kRepeatKeyPrefix = "StartNotificationRepeat";
    static constexpr const char* kTitle = "Hello driver!";
    static constexpr const char* kCategory = "notification.category.nextdaynotif";
    static constexpr const char* kIcon = "notification_icon";

    static void Describe(Fields<NotificationSystem>& f);

    // The next-day content when `once`, otherwise repeating notification `id` (1, 2 or 3); any
    // other id has the next-day body, as repeating 3 does.
    static NotificationContent PrepareNotificationContent(bool once, int id);
    // The character of a code point written in hexadecimal ("1F6A6"), as UTF-8; empty for a text
    // that is not one.
    static std::string EmojiFromHex(const std::string& hex);

    void ScheduleLocalNotification();
    void ScheduleRepeatLocalNotification();
    // Writes the pending notifications to the log; nothing in the game calls it.
    void GetPendingLocalNotifications();

    void Start() override;
};
