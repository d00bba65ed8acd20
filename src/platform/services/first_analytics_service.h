#pragma once

// The first analytics service as the game sees it: flat design events and the report that its
// remote configuration has been updated. This stand-in appends the events to
// <data dir>/analytics-design.jsonl ({"t":..,"id":..}); when the report comes is RemoteConfigStandIn's
// business. Static, process-wide; the game's analytics surface initialises it on first use.

#include <functional>
#include <string>

class EventSink;

class FirstAnalyticsService {
public:
    using HandlerId = int;

    // The service's application keys, set in the build's configuration; placeholders of the right
    // form here. They are never written to the log or the event files.
    static inline std::string gameKey = "00000000000000000000000000000000";                // 32 hex digits
    static inline std::string secretKey = "0000000000000000000000000000000000000000";      // 40 hex digits

    static void Initialize();
    static bool IsInitialized();
    // How often Initialize has run since the last Reset.
    static int InitializeCount();

    // One design event, its identifier a colon-separated path. Events sent before Initialize are
    // queued and written when the service starts, as the real one does.
    static void NewDesignEvent(const std::string& eventId);

    // Handlers hear every "remote configuration updated" report until they are removed.
    static HandlerId AddRemoteConfigsUpdatedHandler(std::function<void()> handler);
    static void RemoveRemoteConfigsUpdatedHandler(HandlerId id);
    // Delivers one report to every handler (the stand-in's schedule, or a test).
    static void ReportRemoteConfigsUpdated();
    // Whether a report has come this run.
    static bool RemoteConfigsReady();

    static EventSink& Sink();
    static void Reset();
};
