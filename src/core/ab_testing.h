#pragma once

// The remote tuning flags (interstitial cooldown, level list, first-level exit, in-game ad provider,
// opponent strength), class-level for the whole run, at their defaults until the first analytics
// service reports its remote configuration. A component on a surviving object of the preload scene;
// it listens for the report from its creation to its destruction.

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;

class ABTesting : public Component {
public:
    static inline bool init = false;
    static inline int32_t interstitialPeriod = 35;
    static inline std::string firstScreenMode;
    static inline std::string lightLevel;
    static inline std::string bannerAB;
    static inline int32_t hardMode = 0;
    // Each remote-configuration report, once the groups above are set (analytics reports them).
    static inline Signal<> groupsReported;

    // The opponent strength key of each opponent level, in level order.
    static constexpr std::array<const char*, 8> hardModeLevelKeys = {"HM-5",  "HM-10", "HM-15", "HM-20",
                                                                     "HM-25", "HM-30", "HM-35", "HM-40"};

    void Awake() override;
    void OnDestroy() override;

    // The remote-configuration report: fixed values, two "AB Testing" events, the strength keys once.
    void RemoteConfigsUpdated();

    // Every flag back to its default (tests, repeated runs).
    static void ResetFlags();

    static void Describe(Fields<ABTesting>& f);

private:
    int handlerId = 0;
};
