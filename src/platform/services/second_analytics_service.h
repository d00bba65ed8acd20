#pragma once

// The second analytics service as the game sees it: named events with a parameter dictionary whose
// values are texts, 32-bit integers or further dictionaries. This stand-in appends each event to
// <data dir>/analytics-events.jsonl as {"t":..,"name":..,"params":{..}}. Static, process-wide.

#include <string>

#include <nlohmann/json.hpp>

class EventSink;

// An object whose values are strings, integers or objects of the same kind.
using EventParameters = nlohmann::ordered_json;

class SecondAnalyticsService {
public:
    // Parameters of any other shape are refused with an error line, and nothing is recorded.
    static void SendEvent(const std::string& eventName, const EventParameters& parameters);

    static EventSink& Sink();
    static void Reset();
};
