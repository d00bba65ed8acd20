/*
 * Answers the driver with a snapshot of the notification schedule as JSON. The clock reading and
 * both lists come from LocalNotificationService's process-wide state, and both lists pass through
 * one formatter, so pending and delivered entries share the same keys. The command's own arguments
 * are not read.
 */
#include "platform/services/notifications_driver_command.h"

#include "platform/services/local_notification_service.h"

namespace {

nlohmann::json Listed(const std::vector<ScheduledNotification>& notifications) {
    // Starting from an explicit array makes an empty schedule answer []; a default-constructed
    // json would answer null.
    nlohmann::json list = nlohmann::json::array();
    for (const ScheduledNotification& n : notifications)
        list.push_back({{"identifier", n.identifier},
                        {"title", n.content.title},
                        {"body", n.content.body},
                        {"category", n.content.categoryIdentifier},
                        {"smallIcon", n.content.smallIcon},
                        {"largeIcon", n.content.largeIcon},
                        {"firstDelivery", n.firstDelivery},
                        {"repeatSeconds", n.repeatSeconds},
                        {"nextDelivery", n.nextDelivery}});
    return list;
}

}  // namespace

bool NotificationsDriverCommand(const nlohmann::json&, nlohmann::json& answer, std::string&) {
    answer["now"] = LocalNotificationService::Now();
    answer["pending"] = Listed(LocalNotificationService::Pending());
    answer["delivered"] = Listed(LocalNotificationService::Delivered());
    return true;
}
