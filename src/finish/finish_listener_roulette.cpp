/*
 * Brakes the winning car in two stages and, once it rests, starts a delayed routine that turns the
 * prize text into a request to FinishUI. The stay callback needs the body found on entry, and
 * active falls before the routine starts, so further contacts cannot draw a second prize.
 */
#include "finish/finish_listener_roulette.h"

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "finish/finish.h"
#include "finish/finish_ui.h"
#include "finish/roulette_get_prize.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"

void FinishListenerRoulette::Describe(Fields<FinishListenerRoulette>& f) {
    f("rouletteGetPrize", &FinishListenerRoulette::rouletteGetPrize);
    f("rb", &FinishListenerRoulette::rb);
    f("active", &FinishListenerRoulette::active);
    f("ps1", &FinishListenerRoulette::ps1);
    f("ps2", &FinishListenerRoulette::ps2);
}

FinishListenerRoulette::Prize FinishListenerRoulette::PrizeOf(const std::string& prize) {
    if (prize == "Box") return {0, false, true};
    if (prize == "350") return {350, false, false};
    if (prize == "500") return {500, false, false};
    if (prize == "Bonus") return {0, true, false};
    // Any other text, including the empty one used without a prize reader, gives no reward and no
    // extras, yet the finish window still opens.
    return {};
}

void FinishListenerRoulette::Start() { active = true; }

void FinishListenerRoulette::Update() {
    if (GlobalVariables::startLevel) raceSeen_ = true;
}

void FinishListenerRoulette::OnTriggerEnter(Collider* other) {
    // A car that lost the race and rolls on this far wins no prize.
    if (!other || !active || !raceSeen_ || !other->CompareTag("Player") || !RaceFlags::victory) return;
    if (!rb) rb = Finish::VehicleOf(other)->GetComponent<Rigidbody>();
    if (rb) rb->drag = kRollingDrag;
}

void FinishListenerRoulette::OnTriggerStay(Collider* other) {
    if (!other || !active || !raceSeen_ || !rb || !other->CompareTag("Player")) return;
    if (rb->velocity().sqrMagnitude() >= kRestSqrSpeed) return;
    active = false;
    StartRoutine(PrizeSequence());
    rb->drag = kRestingDrag;
}

Routine FinishListenerRoulette::PrizeSequence() {
    co_await Wait::Seconds{kPrizeDelay};
    if (ps1) ps1->Play();
    if (ps2) ps2->Play();
    // Read after the delay, so the prize that counts is the one reported then, not when the car
    // stopped.
    const Prize prize = PrizeOf(rouletteGetPrize ? rouletteGetPrize->GetPrize() : std::string());
    // Set before the window is requested. SetReward doubles the base, so "350" becomes 700; a zero
    // is skipped because it would overwrite the reward already held.
    if (prize.reward > 0) FinishUI::SetReward(prize.reward);
    FinishUI::ShowFinalWindow(false, prize.isBonusLevel, prize.showBox);
}
