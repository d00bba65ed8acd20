#pragma once

// The local-notification service as the game sees it: notifications scheduled for a clock time,
// once or repeating, kept across launches. This stand-in keeps the schedule in
// <data dir>/notifications.json (identifier, content, first delivery, repeat, next delivery) and,
// while the game runs, hands each one that comes due to the desktop's notification service
// (DesktopNotifier); without a session bus nothing is shown and nothing fails. A one-off
// notification leaves the schedule once delivered; a repeating one moves on to its next time.
// Static, process-wide; the driver's "notifications" command lists the schedule.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct NotificationContent {
    std::string title;
    std::string body;
    std::string categoryIdentifier;
    std::string smallIcon;
    std::string largeIcon;
};

struct ScheduledNotification {
    std::string identifier;
    NotificationContent content;
    int64_t firstDelivery = 0;  // seconds since 1970
    int64_t repeatSeconds = 0;  // 0: delivered once
    int64_t nextDelivery = 0;
};

class LocalNotificationService {
public:
    static constexpr int64_t kHourlyRepeat = 3600;
    // How often the schedule is looked at while the game runs, in unscaled seconds.
    static constexpr double kCheckSeconds = 1;

    // The clock the schedule is kept by, seconds since 1970; the game's wall clock (WallClock)
    // unless replaced.
    static inline std::function<int64_t()> clock;
    // Who shows a notification that came due; the desktop's notification service unless replaced.
    static inline std::function<void(const ScheduledNotification&)> deliver;

    // Reads the stored schedule (once per process) and starts watching it.
    static void Initialize();
    static bool IsInitialized();
    // Adds a notification first due at `firstDelivery`; its identifier.
    static std::string Schedule(const NotificationContent& content, int64_t firstDelivery, int64_t repeatSeconds = 0);
    static const std::vector<ScheduledNotification>& Pending();
    // What this run has delivered, oldest first (each showing of a repeating one once), also written
    // to the log: the record of a delivery where no desktop shows it.
    static const std::vector<ScheduledNotification>& Delivered();
    // Delivers what has come due by the clock and stores what is left; the check's own step.
    static void DeliverDue();
    static int64_t Now();
    // <data dir>/notifications.json, or empty without a data directory.
    static std::string FilePath();
    static void Reset();
};
