/*
 * Switches both provider objects off as the component awakes, then switches on the one that
 * matches the banner choice, so at most one is left active. An unassigned object is skipped, and
 * choosing it shows nothing.
 */
#include "services/in_game_ad_provider_switch.h"

#include "core/ab_testing.h"
#include "platform/scene/field_registry.h"

void InGameAdProviderSwitch::Describe(Fields<InGameAdProviderSwitch>& f) {
    f("firstProviderObj", &InGameAdProviderSwitch::firstProviderObj);
    f("secondProviderObj", &InGameAdProviderSwitch::secondProviderObj);
}

void InGameAdProviderSwitch::Awake() {
    if (firstProviderObj) firstProviderObj->SetActive(false);
    if (secondProviderObj) secondProviderObj->SetActive(false);
    GameObject* chosen = ABTesting::bannerAB == kFirstProviderChoice ? firstProviderObj : secondProviderObj;
    if (chosen) chosen->SetActive(true);
}
