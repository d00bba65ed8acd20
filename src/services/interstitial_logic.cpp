/*
 * Counts deltaInterTimer down by frame time and raises interstitialReady when it runs out.
 * SetCooldown starts the wait again, ResetCooldown ends it at once, and callers poll
 * InterCooldownIsComplete.
 */
#include "services/interstitial_logic.h"

#include "core/ab_testing.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"

void InterstitialLogic::Describe(Fields<InterstitialLogic>& f) {
    f("interstitialTimer", &InterstitialLogic::interstitialTimer);
    f("deltaInterTimer", &InterstitialLogic::deltaInterTimer);
    f("interstitialReady", &InterstitialLogic::interstitialReady);
    f.Method("SetCooldown", &InterstitialLogic::SetCooldown);
    f.Method("ResetCooldown", &InterstitialLogic::ResetCooldown);
    f.Method("InterCooldownIsComplete", &InterstitialLogic::InterCooldownIsComplete);
}

void InterstitialLogic::Start() { deltaInterTimer = CooldownLength(); }

void InterstitialLogic::Update() {
    // A finished countdown stops here, so the flag is raised only on the frame that crosses zero.
    if (deltaInterTimer <= 0) return;
    deltaInterTimer -= Time::deltaTime;
    if (deltaInterTimer <= 0) interstitialReady = true;
}

void InterstitialLogic::SetCooldown() {
    interstitialReady = false;
    deltaInterTimer = CooldownLength();
}

void InterstitialLogic::ResetCooldown() {
    deltaInterTimer = 0;
    interstitialReady = true;
}

float InterstitialLogic::CooldownLength() {
    // The tuning is looked up at each restart, so a period that arrives during a countdown applies
    // from the next one.
    if (ABTesting::init) interstitialTimer = static_cast<float>(ABTesting::interstitialPeriod);
    return interstitialTimer;
}
