/*
 * Answers the game's prerequisite check with a preset status and keeps the analytics collection
 * switch, recording both in one event sink. The check is answered through ServiceDispatcher, while
 * the switch takes effect at once. Reset puts the status and the switch back to their defaults and
 * clears the sink.
 */
#include "platform/services/app_services_platform.h"

#include "platform/engine/statics.h"
#include "platform/services/event_sink.h"
#include "platform/services/service_dispatcher.h"

namespace {

bool collectionEnabled = false;

// The initialiser exists for its side effect: it hands Reset to Statics when the program's globals
// are set up.
const bool kStaticsRegistered = Statics::Register(&AppServicesPlatform::Reset);

void Record(const char* name, const char* key, const std::string& value) {
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = name;
    // A braced pair that begins with text becomes a JSON object, so params reads
    // {"Status":"Available"} and not a nested array.
    event["params"] = {{key, value}};
    AppServicesPlatform::Sink().Append(event);
}

}  // namespace

void AppServicesPlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
    (void)kStaticsRegistered;
    // checkResult is read when the posted call runs, so a change made after the request still
    // counts. The check is recorded before the callback, and also when no callback was given.
    ServiceDispatcher::Post([done = std::move(onComplete)] {
        DependencyStatus status = checkResult;
        Record("CheckDependencies", "Status", StatusName(status));
        if (done) done(status);
    });
}

void AppServicesPlatform::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
    Record("AnalyticsCollection", "Enabled", enabled ? "true" : "false");
}

bool AppServicesPlatform::AnalyticsCollectionEnabled() { return collectionEnabled; }

const char* AppServicesPlatform::StatusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

EventSink& AppServicesPlatform::Sink() {
    // Built on first use, so it does not depend on the order in which globals are initialised.
    static EventSink sink("app", "app-services-events.jsonl");
    return sink;
}

void AppServicesPlatform::Reset() {
    collectionEnabled = false;
    checkResult = DependencyStatus::Available;
    Sink().Clear();
}
