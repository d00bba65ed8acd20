#pragma once

// The attribution service as the game sees it: in-app events with text parameters and ad-revenue
// records. This stand-in appends both to <data dir>/attribution-events.jsonl as
// {"t":..,"name":..,"params":{..}}. Static, process-wide; it needs no start-up call.

#include <map>
#include <string>

class EventSink;

struct AdRevenueRecord {
    double revenue = 0;  // US dollars
    std::string countryCode;
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string placement;
};

class AttributionService {
public:
    // The service's developer key and app identifier, set in the build's configuration; placeholders
    // of the right form here. Never written to the log or the event files.
    static inline std::string devKey = "0000000000000000000000";  // 22 characters
    static inline std::string appId = "0000000000";               // the store's numeric app id

    static void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    // Recorded as the event "ad_revenue", the revenue as a number.
    static void LogAdRevenue(const AdRevenueRecord& record);

    static EventSink& Sink();
    static void Reset();
};
