#include "finish/finish_save.h"

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "finish/finish_screen_link.h"
#include "platform/physics/collider.h"

void FinishSave::Describe(Fields<FinishSave>& f) { f("active", &FinishSave::active); }

void FinishSave::Start() { active = true; }

void FinishSave::Update() {
    if (GlobalVariables::startLevel) raceSeen_ = true;
}

void FinishSave::OnTriggerEnter(Collider* other) {
    // After a lost race the car may still roll this far; it must not be paid.
    if (!other || !active || !raceSeen_ || !other->CompareTag("Player") || !RaceFlags::victory) return;
    active = false;
    StartRoutine(ShowFinalWindowLater());
}

Routine FinishSave::ShowFinalWindowLater() {
    co_await Wait::Seconds(WaitSeconds);
    std::optional<int32_t> reward = FinishScreenLink::CoinReward();
    if (!reward || *reward > 0) co_return;
    if (FinishScreenLink::SetCoinReward(FallbackReward)) FinishScreenLink::ShowFinalWindow(true, false, false);
}
