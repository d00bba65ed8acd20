/*
 * Turns one game event into the form each of two analytics services takes: a colon path for the
 * first, a parameter object for the second. Callers reach the single shared object through
 * Instance(), which starts the first service as it builds the object. Design events go to both
 * services, while the simple-parameter calls go to just one of them. FollowTuningReports feeds the
 * same path from the remote tuning's signal.
 */
#include "services/analytics_services.h"

#include "core/ab_testing.h"
#include "platform/engine/statics.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/second_analytics_service.h"

namespace {

// Runs during static initialisation, so ResetInstance is registered before any call to Instance().
const bool kStaticsRegistered = Statics::Register(&AnalyticsServices::ResetInstance);

}  // namespace

IAnalyticsServices& AnalyticsServices::Instance() {
    (void)kStaticsRegistered;
    // After ResetInstance this branch runs again, so the first service is initialised once per
    // instance, not once per process.
    if (!_analytics) {
        _analytics = std::make_unique<AnalyticsServices>();
        FirstAnalyticsService::Initialize();
    }
    return *_analytics;
}

void AnalyticsServices::SendDesignEvent(const std::string& eventTitle, const std::string& eventValue) {
    // "Light Level: A" splits into "Light Level" and " A", two parts, so it passes; the space
    // after the colon stays in the value. A value with no colon is one part and reaches neither
    // service.
    size_t parts = SplitValue(eventValue).size();
    if (parts < 2 || parts > 4) return;
    SendFlatEvent(eventTitle, eventValue);
    SendNestedEvent(eventTitle, eventValue);
}

void AnalyticsServices::SendSimpleParameterEvent(const std::string& eventTitle, const std::string& eventParameter,
                                                 const std::string& eventData) {
    EventParameters parameters = EventParameters::object();
    parameters[eventParameter] = eventData;
    SecondAnalyticsService::SendEvent(eventTitle, parameters);
}

void AnalyticsServices::SendSimpleParameterEvent(const std::string& eventTitle, const std::string& eventParameter,
                                                 int eventData) {
    EventParameters parameters = EventParameters::object();
    parameters[eventParameter] = eventData;
    SecondAnalyticsService::SendEvent(eventTitle, parameters);
}

void AnalyticsServices::SendSimpleParameterEventFlat(const std::string& eventTitle, const std::string& eventParameter) {
    FirstAnalyticsService::NewDesignEvent(eventTitle + ":" + eventParameter);
}

void AnalyticsServices::SendFlatEvent(const std::string& eventTitle, const std::string& eventValue) {
    FirstAnalyticsService::NewDesignEvent(eventTitle + ":" + eventValue);
}

void AnalyticsServices::SendNestedEvent(const std::string& eventTitle, const std::string& eventValue) {
    std::vector<std::string> parts = SplitValue(eventValue);
    // Needed for direct calls: with one part, size() - 2 would wrap round to a huge index.
    if (parts.size() < 2) return;
    // Innermost first: the last part is the text value of the one before it.
    EventParameters current = EventParameters::object();
    current[parts[parts.size() - 2]] = parts.back();
    // For "a:b:c" the object starts as {b: c}, k starts at 1 and the body runs once with k = 0,
    // giving {a: {b: c}}. With two parts the body never runs.
    for (size_t k = parts.size() - 2; k-- > 0;) {
        EventParameters outer = EventParameters::object();
        outer[parts[k]] = std::move(current);
        current = std::move(outer);
    }
    SecondAnalyticsService::SendEvent(eventTitle, current);
}

std::vector<std::string> AnalyticsServices::SplitValue(const std::string& eventValue) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon = eventValue.find(':'); colon != std::string::npos; colon = eventValue.find(':', start)) {
        parts.push_back(eventValue.substr(start, colon - start));
        // A colon at the very end leaves start equal to the length, where substr gives an empty
        // last part instead of throwing.
        start = colon + 1;
    }
    parts.push_back(eventValue.substr(start));
    return parts;
}

// Destroys the object, so a reference kept from an earlier Instance() call dangles afterwards.
void AnalyticsServices::ResetInstance() { _analytics.reset(); }

void AnalyticsServices::FollowTuningReports() {
    static Connection following = ABTesting::groupsReported.Connect([] {
        // Fetched at each report, not captured once, so a reset between reports leaves no stale
        // reference here.
        IAnalyticsServices& analytics = Instance();
        if (ABTesting::bannerAB == "ADVERTY")
            analytics.SendDesignEvent("AB Testing", "Banner Adverty vs Gadsme: ADVERTY");
        else if (ABTesting::bannerAB == "GADSME")
            analytics.SendDesignEvent("AB Testing", "Banner Adverty vs Gadsme: GADSME");
        if (ABTesting::lightLevel == "A") analytics.SendDesignEvent("AB Testing", "Light Level: A");
        else if (ABTesting::lightLevel == "B") analytics.SendDesignEvent("AB Testing", "Light Level: B");
    });
}
