/*
 * Holds whether the rating dialog is up and appends each step to the app services' event sink.
 * Request opens it, and Rate or Dismiss closes it; each checks the flag first, so one showing
 * gives one shown event and at most one closing event.
 */
#include "platform/services/rating_prompt.h"

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/app_services_platform.h"
#include "platform/services/event_sink.h"

namespace {

bool showing = false;

const bool kStaticsRegistered = Statics::Register(&RatingPrompt::Reset);

void Record(const char* name, nlohmann::ordered_json params = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = name;
    event["params"] = std::move(params);
    AppServicesPlatform::Sink().Append(event);
}

}  // namespace

void RatingPrompt::Request() {
    (void)kStaticsRegistered;
    if (showing) return;
    showing = true;
    Log::Info("RatingPrompt: shown");
    Record("RatingPromptShown");
}

bool RatingPrompt::Showing() { return showing; }

bool RatingPrompt::Rate(int stars) {
    // A refused rating records nothing and leaves the dialog open, so Rate(0) followed by Rate(4)
    // records just the 4.
    if (!showing || stars < 1 || stars > 5) return false;
    showing = false;
    Record("RatingPromptRated", {{"Stars", stars}});
    return true;
}

void RatingPrompt::Dismiss() {
    if (!showing) return;
    showing = false;
    Record("RatingPromptDismissed");
}

void RatingPrompt::Reset() {
    showing = false;
    closesByItself = false;
}
