/*
 * Turns in-app events and ad-revenue records into stamped JSON events and appends them to one
 * sink. Both kinds share the same shape, a name and a params object, so a reader of the sink can
 * treat them alike. There is no start-up state to set before sending.
 */
#include "platform/services/attribution_service.h"

#include "platform/engine/statics.h"
#include "platform/services/event_sink.h"

namespace {

const bool kStaticsRegistered = Statics::Register(&AttributionService::Reset);

}  // namespace

void AttributionService::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    (void)kStaticsRegistered;
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = eventName;
    // Set up front so that an event without parameters still carries {} as its params.
    event["params"] = nlohmann::ordered_json::object();
    // std::map iterates in key order, so the parameters are written sorted by key, whatever order
    // the caller added them in.
    for (const auto& [key, value] : parameters) event["params"][key] = value;
    Sink().Append(event);
}

void AttributionService::LogAdRevenue(const AdRevenueRecord& record) {
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = "ad_revenue";
    event["params"] = {{"revenue", record.revenue},          {"country", record.countryCode},
                       {"network", record.networkName},      {"adUnit", record.adUnitIdentifier},
                       {"format", record.adFormat},          {"placement", record.placement}};
    Sink().Append(event);
}

EventSink& AttributionService::Sink() {
    static EventSink sink("attribution", "attribution-events.jsonl");
    return sink;
}

// Clears the sink only; devKey and appId keep their values.
void AttributionService::Reset() { Sink().Clear(); }
