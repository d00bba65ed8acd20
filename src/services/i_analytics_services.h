#pragma once

// The one call surface through which every part of the game reports what the player did; callers
// reach it as AnalyticsServices::Instance() and never talk to the analytics services themselves.

#include <string>

class IAnalyticsServices {
public:
    virtual ~IAnalyticsServices() = default;

    virtual void SendDesignEvent(const std::string& eventTitle, const std::string& eventValue) = 0;
    virtual void SendSimpleParameterEvent(const std::string& eventTitle, const std::string& eventParameter,
                                          const std::string& eventData) = 0;
    virtual void SendSimpleParameterEvent(const std::string& eventTitle, const std::string& eventParameter,
                                          int eventData) = 0;
    virtual void SendSimpleParameterEventFlat(const std::string& eventTitle, const std::string& eventParameter) = 0;
};
