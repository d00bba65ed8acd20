/*
 * Hands the events gathered by one of five service sinks to the automation driver. The command
 * names a sink, the function looks for it by comparing names, takes its events and copies them
 * into the answer. A missing or unknown name returns false with the accepted names in error.
 */
#include "platform/services/analytics_driver_command.h"

#include <array>

#include "platform/services/app_services_platform.h"
#include "platform/services/attribution_service.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/second_analytics_service.h"
#include "platform/services/social_service.h"

bool AnalyticsDriverCommand(const nlohmann::json& command, nlohmann::json& answer, std::string& error) {
    if (!command.contains("sink") || !command["sink"].is_string()) {
        error = "'sink' must be one of \"design\", \"events\", \"attribution\", \"social\", \"app\"";
        return false;
    }
    const std::string name = command["sink"].get<std::string>();
    // Each Sink() returns a reference, so the array holds pointers to the services' own sinks and
    // not copies. A new service must be added here, and the array size and both error texts
    // changed with it.
    const std::array<EventSink*, 5> sinks = {&FirstAnalyticsService::Sink(), &SecondAnalyticsService::Sink(),
                                             &AttributionService::Sink(), &SocialService::Sink(),
                                             &AppServicesPlatform::Sink()};
    for (EventSink* sink : sinks) {
        if (sink->name() != name) continue;
        // Starts as an array, so a sink without events answers [] and not null. The replace
        // handler below swaps invalid UTF-8 for a substitute character, where the default handler
        // would throw.
        nlohmann::json events = nlohmann::json::array();
        // Through the text: the kept events keep their key order, the answer type sorts keys.
        for (const auto& event : sink->Take())
            events.push_back(nlohmann::json::parse(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        answer["events"] = std::move(events);
        return true;
    }
    error = "unknown sink '" + name + "' (design, events, attribution, social or app)";
    return false;
}
