/*
 * Simulates a service that becomes ready some time after Init and records app events from then on.
 * Init posts its completion to ServiceDispatcher, so the ready flag changes in a later Advance and
 * not inside the call. Events sent while the flag is false are dropped with a warning, not queued.
 */
#include "platform/services/social_service.h"

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/event_sink.h"
#include "platform/services/service_dispatcher.h"

namespace {

bool initialized = false;
std::function<void(bool)> visibility;

const bool kStaticsRegistered = Statics::Register(&SocialService::Reset);

}  // namespace

bool SocialService::IsInitialized() { return initialized; }

void SocialService::Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibility) {
    (void)kStaticsRegistered;
    // Stored at once, so SetGameShown reaches the callback even before initialisation completes; a
    // second Init replaces it.
    visibility = std::move(onVisibility);
    ServiceDispatcher::Post([done = std::move(onInitComplete)] {
        // failInitialization is read when the callback runs, so setting it after Init still
        // counts. The completion callback runs on failure too, and the caller learns the outcome
        // from IsInitialized.
        initialized = !failInitialization;
        if (done) done();
    });
}

void SocialService::ActivateApp() {
    if (!initialized) {
        Log::Warning("SocialService: activation before the service is initialised is dropped");
        return;
    }
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = "activate_app";
    event["params"] = nlohmann::ordered_json::object();
    Sink().Append(event);
}

void SocialService::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                const std::map<std::string, std::string>& parameters) {
    if (!initialized) {
        Log::Warning("SocialService: event '" + eventName + "' before the service is initialised is dropped");
        return;
    }
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = eventName;
    // The key is left out when no value was given, which keeps "none" distinct from a recorded 0.
    if (valueToSum) event["value"] = *valueToSum;
    event["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) event["params"][key] = value;
    Sink().Append(event);
}

void SocialService::SetGameShown(bool isGameShown) {
    if (visibility) visibility(isGameShown);
}

EventSink& SocialService::Sink() {
    static EventSink sink("social", "social-events.jsonl");
    return sink;
}

void SocialService::Reset() {
    initialized = false;
    failInitialization = false;
    visibility = nullptr;
    Sink().Clear();
}
