#pragma once

// The app-services platform as the game sees it: an asynchronous check of its own prerequisites and
// the switch of its analytics collection. This stand-in answers the check on the next frame (through
// ServiceDispatcher) and records both in <data dir>/app-services-events.jsonl. Static, process-wide.

#include <functional>
#include <string>

class EventSink;

enum class DependencyStatus { Available, UnavailableOther };

class AppServicesPlatform {
public:
    // What the next checks report (tests, and a check of the game's failure path).
    static inline DependencyStatus checkResult = DependencyStatus::Available;

    // Recorded as "CheckDependencies" with "Status" = "Available" or "UnavailableOther".
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
    // Recorded as "AnalyticsCollection" with "Enabled" = "true" or "false".
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();

    static const char* StatusName(DependencyStatus status);
    static EventSink& Sink();
    static void Reset();
};
