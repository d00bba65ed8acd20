/*
 * Turns the start-up option into at most one pending callback on ServiceDispatcher, which
 * announces updated remote configs through the first analytics service. The setting and the
 * callback's id are kept apart: the id returns to 0 once the report runs, while the delay stays.
 * The text is parsed before either is touched, so a refused option leaves an earlier schedule
 * standing.
 */
#include "platform/services/remote_config_stand_in.h"

#include <charconv>
#include <cmath>

#include "platform/engine/statics.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/service_dispatcher.h"

namespace {

std::optional<double> delay;
ServiceDispatcher::CallbackId scheduled = 0;

const bool kStaticsRegistered = Statics::Register(&RemoteConfigStandIn::Reset);

}  // namespace

bool RemoteConfigStandIn::Configure(const std::string& mode, std::string& error) {
    (void)kStaticsRegistered;
    std::optional<double> next;
    if (mode == "on") {
        next = 0.0;
    } else if (mode == "off") {
    } else if (mode.rfind("after=", 0) == 0) {
        double seconds = -1;
        const char* first = mode.data() + 6;
        const char* last = mode.data() + mode.size();
        auto [end, ec] = std::from_chars(first, last, seconds);
        // The number must reach the end of the text: "after=2.5" gives 2.5, while "after=2s" is
        // refused. from_chars also accepts "inf" and "nan", hence the isfinite test.
        if (ec != std::errc() || end != last || first == last || !std::isfinite(seconds) || seconds < 0) {
            error = "remote-config: 'after=' needs a number of seconds from 0, got '" + mode + "'";
            return false;
        }
        next = seconds;
    } else {
        error = "remote-config: expected on, off or after=SECONDS, got '" + mode + "'";
        return false;
    }
    // Harmless when nothing is scheduled, since the dispatcher's ids start at 1 and 0 matches
    // none.
    ServiceDispatcher::Cancel(scheduled);
    scheduled = 0;
    delay = next;
    if (delay) scheduled = ServiceDispatcher::Post([] {
        scheduled = 0;
        FirstAnalyticsService::ReportRemoteConfigsUpdated();
    }, *delay);
    return true;
}

std::optional<double> RemoteConfigStandIn::Delay() { return delay; }

bool RemoteConfigStandIn::Pending() { return scheduled != 0 && ServiceDispatcher::IsPending(scheduled); }

void RemoteConfigStandIn::Reset() {
    ServiceDispatcher::Cancel(scheduled);
    scheduled = 0;
    delay.reset();
}
