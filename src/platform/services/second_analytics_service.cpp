/*
 * Checks an event's parameters against the shapes the service takes and, if they pass, appends a
 * stamped record to the sink. The check covers the whole tree before anything is written, so one
 * bad nested value refuses the entire event.
 */
#include "platform/services/second_analytics_service.h"

#include <cstdint>
#include <limits>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/event_sink.h"

namespace {

const bool kStaticsRegistered = Statics::Register(&SecondAnalyticsService::Reset);

bool IsInt32(const EventParameters& value) {
    // Unsigned values are compared as uint64_t, because converting a huge one to int64_t could
    // make it negative and let it pass: 2^64 - 1 would become -1.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (!value.is_number_integer()) return false;
    int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool IsDictionary(const EventParameters& value) {
    // An empty object passes, but null does not, so a default-constructed parameter value is
    // refused.
    if (!value.is_object()) return false;
    for (const auto& [key, item] : value.items())
        if (!item.is_string() && !IsInt32(item) && !IsDictionary(item)) return false;
    return true;
}

}  // namespace

void SecondAnalyticsService::SendEvent(const std::string& eventName, const EventParameters& parameters) {
    (void)kStaticsRegistered;
    if (!IsDictionary(parameters)) {
        Log::Error("SecondAnalyticsService-SendEvent-parameters of '" + eventName + "' are not texts, integers or dictionaries");
        return;
    }
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = eventName;
    event["params"] = parameters;
    Sink().Append(event);
}

EventSink& SecondAnalyticsService::Sink() {
    static EventSink sink("events", "analytics-events.jsonl");
    return sink;
}

void SecondAnalyticsService::Reset() { Sink().Clear(); }
