#include "finish/finish_save.h"

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "finish/finish_ui.h"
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
    // A reward game that has set its reward already leads to the window itself.
    if (FinishUI::coinReward > 0) co_return;
    FinishUI::coinReward = FallbackReward;
    FinishUI::ShowFinalWindow(true, false, false);
}
