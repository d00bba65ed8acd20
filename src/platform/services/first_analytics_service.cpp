/*
 * Collects design events and passes on remote configuration reports. Until Initialize runs, events
 * wait in a queue; starting flushes them to the sink in order, and later ones go there directly.
 * Reports are independent of that start: they set a flag and call the registered handlers.
 */
#include "platform/services/first_analytics_service.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/event_sink.h"

namespace {

bool initialized = false;
int initializeCount = 0;
bool remoteConfigsReady = false;
std::vector<nlohmann::ordered_json> queuedBeforeStart;
// Reset leaves this running, so an identifier from before a Reset can never match a handler added
// after it.
int lastHandlerId = 0;
std::vector<std::pair<FirstAnalyticsService::HandlerId, std::function<void()>>> handlers;

const bool kStaticsRegistered = Statics::Register(&FirstAnalyticsService::Reset);

bool IsHexOfLength(const std::string& text, size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

void FirstAnalyticsService::Initialize() {
    (void)kStaticsRegistered;
    // Counted before the early return, so repeated calls show up in InitializeCount although they
    // do nothing else.
    ++initializeCount;
    if (initialized) return;
    // The keys themselves stay out of the log.
    if (!IsHexOfLength(gameKey, 32) || !IsHexOfLength(secretKey, 40))
        Log::Warning("FirstAnalyticsService-Initialize-the game key or secret key is not of the expected form");
    initialized = true;
    Log::Info("FirstAnalyticsService: started");
    for (const auto& event : queuedBeforeStart) Sink().Append(event);
    queuedBeforeStart.clear();
}

bool FirstAnalyticsService::IsInitialized() { return initialized; }

int FirstAnalyticsService::InitializeCount() { return initializeCount; }

void FirstAnalyticsService::NewDesignEvent(const std::string& eventId) {
    // Stamped before the branch, so a queued event carries the time it was sent, not the time the
    // service started.
    nlohmann::ordered_json event = EventSink::Stamped();
    event["id"] = eventId;
    if (initialized) Sink().Append(event);
    else queuedBeforeStart.push_back(std::move(event));
}

FirstAnalyticsService::HandlerId FirstAnalyticsService::AddRemoteConfigsUpdatedHandler(std::function<void()> handler) {
    handlers.emplace_back(++lastHandlerId, std::move(handler));
    return lastHandlerId;
}

void FirstAnalyticsService::RemoveRemoteConfigsUpdatedHandler(HandlerId id) {
    std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
}

void FirstAnalyticsService::ReportRemoteConfigsUpdated() {
    // Set before the handlers run, so one that asks RemoteConfigsReady gets true.
    remoteConfigsReady = true;
    Log::Info("FirstAnalyticsService: remote configuration updated");
    // A copy: a handler may remove itself or add another while we call them.
    auto current = handlers;
    for (auto& [id, handler] : current) {
        // Looked up in the live list: a handler removed by an earlier one is skipped, and one
        // added during this report waits for the next.
        bool stillRegistered = std::any_of(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; });
        if (stillRegistered) handler();
    }
}

bool FirstAnalyticsService::RemoteConfigsReady() { return remoteConfigsReady; }

EventSink& FirstAnalyticsService::Sink() {
    // Built on first use, so it does not depend on the order in which source files initialise
    // their globals.
    static EventSink sink("design", "analytics-design.jsonl");
    return sink;
}

void FirstAnalyticsService::Reset() {
    initialized = false;
    initializeCount = 0;
    remoteConfigsReady = false;
    queuedBeforeStart.clear();
    handlers.clear();
    // Clears the kept events only; lines already in the file stay.
    Sink().Clear();
}
