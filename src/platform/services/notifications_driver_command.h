#pragma once

// The automation driver's "notifications" command, which the app registers with the driver:
// {"cmd":"notifications"} answers the local-notification stand-in's schedule, oldest first:
// {"now":SECONDS,"pending":[{"identifier","title","body","category","smallIcon","largeIcon",
// "firstDelivery","repeatSeconds","nextDelivery"}],"delivered":[...]} with times in seconds since
// 1970 on the game's clock; "delivered" lists what this run has delivered, in the same form.

#include <string>

#include <nlohmann/json.hpp>

bool NotificationsDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error);
