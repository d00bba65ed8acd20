#pragma once

// Fans each analytics event out to the two analytics services: flat colon-path design events to the
// first, named events with (nested) parameters to the second. Created on first use of Instance(),
// which also starts the first service; lives for the whole process.

#include <memory>
#include <string>
#include <vector>

#include "services/i_analytics_services.h"

class AnalyticsServices : public IAnalyticsServices {
public:
    static IAnalyticsServices& Instance();

    // Sent to both services, first then second, when the value has 2 to 4 ':'-separated parts;
    // dropped otherwise.
    void SendDesignEvent(const std::string& eventTitle, const std::string& eventValue) override;
    void SendSimpleParameterEvent(const std::string& eventTitle, const std::string& eventParameter,
                                  const std::string& eventData) override;
    void SendSimpleParameterEvent(const std::string& eventTitle, const std::string& eventParameter,
                                  int eventData) override;
    void SendSimpleParameterEventFlat(const std::string& eventTitle, const std::string& eventParameter) override;

    // The two halves of SendDesignEvent.
    void SendFlatEvent(const std::string& eventTitle, const std::string& eventValue);
    void SendNestedEvent(const std::string& eventTitle, const std::string& eventValue);

    // A plain split at every ':' that keeps empty parts ("" is one part).
    static std::vector<std::string> SplitValue(const std::string& eventValue);

    // Sends the remote tuning's test groups as "AB Testing" events at each of its reports, from now
    // on (once per process).
    static void FollowTuningReports();

    // Forgets the instance, so the next use starts over (tests, repeated runs).
    static void ResetInstance();

private:
    static inline std::unique_ptr<IAnalyticsServices> _analytics;
};
