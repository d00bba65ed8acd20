#include "platform/services/notifications_driver_command.h"

#include "platform/services/local_notification_service.h"

bool NotificationsDriverCommand(const nlohmann::json&, nlohmann::json& answer, std::string&) {
    nlohmann::json pending = nlohmann::json::array();
    for (const ScheduledNotification& n : LocalNotificationService::Pending())
        pending.push_back({{"identifier", n.identifier},
                           {"title", n.content.title},
                           {"body", n.content.body},
                           {"category", n.content.categoryIdentifier},
                           {"smallIcon", n.content.smallIcon},
                           {"largeIcon", n.content.largeIcon},
                           {"firstDelivery", n.firstDelivery},
                           {"repeatSeconds", n.repeatSeconds},
                           {"nextDelivery", n.nextDelivery}});
    answer["now"] = LocalNotificationService::Now();
    answer["pending"] = std::move(pending);
    return true;
}
