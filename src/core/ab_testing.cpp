/*
 * Subscribes to the analytics service's configuration report on creation and, on each report,
 * fills the class-level flags with fixed values, tells the listeners, and seeds the stored
 * opponent strengths the first time. The init flag goes up last.
 */
#include "core/ab_testing.h"

#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/services/first_analytics_service.h"
#include "platform/store/settings_store.h"

namespace {

const bool kResetRegistered = Statics::Register(&ABTesting::ResetFlags);

}  // namespace

void ABTesting::Awake() {
    (void)kResetRegistered;
    // The handler captures this component, so OnDestroy has to remove it by the id kept here.
    handlerId = FirstAnalyticsService::AddRemoteConfigsUpdatedHandler([this] { RemoteConfigsUpdated(); });
    GameObject::DontDestroyOnLoad(gameObject());
}

void ABTesting::OnDestroy() {
    FirstAnalyticsService::RemoveRemoteConfigsUpdatedHandler(handlerId);
    handlerId = 0;
}

void ABTesting::RemoteConfigsUpdated() {
    firstScreenMode = "inter";
    lightLevel = "B";
    bannerAB = "ADVERTY";

    // Listeners run before hardMode and init are set: on the first report they see the three
    // groups, but hardMode still 0 and init false.
    groupsReported.Emit();

    hardMode = 2;
    // Created once; later reports keep the strengths that races have lowered since.
    if (!SettingsStore::HasKey("HardModeKeys")) {
        for (const char* key : hardModeLevelKeys) SettingsStore::SetInt(key, hardMode);
        SettingsStore::SetInt("HardModeKeys", 1);
    }

    init = true;
}

void ABTesting::ResetFlags() {
    init = false;
    interstitialPeriod = 35;
    firstScreenMode.clear();
    lightLevel.clear();
    bannerAB.clear();
    hardMode = 0;
}

void ABTesting::Describe(Fields<ABTesting>& f) {
    f.Static("init", &init);
    f.Static("interstitialPeriod", &interstitialPeriod);
    f.Static("firstScreenMode", &firstScreenMode);
    f.Static("lightLevel", &lightLevel);
    f.Static("bannerAB", &bannerAB);
    f.Static("hardMode", &hardMode);
}
