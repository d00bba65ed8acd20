#pragma once

// When the first analytics service's remote-configuration report arrives on this machine, where no
// configuration server answers: the app calls Configure once at start-up with the --remote-config
// value, which posts the report on the service dispatcher. Static, process-wide.

#include <optional>
#include <string>

class RemoteConfigStandIn {
public:
    // "on": at the first frame; "off": never; "after=S": S seconds (unscaled, S >= 0) from now.
    // Replaces what an earlier call scheduled. False, with the reason in `error`, for any other text.
    static bool Configure(const std::string& mode, std::string& error);
    // The delay in effect; empty when the report never comes (also before any Configure).
    static std::optional<double> Delay();
    // Whether the report is still to come.
    static bool Pending();
    static void Reset();
};
