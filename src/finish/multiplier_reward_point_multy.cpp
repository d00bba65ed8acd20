/*
 * Works out a reward from the race's pickup count when the player's car enters the trigger, and
 * clears `active` so the point pays once.
 */
#include "finish/multiplier_reward_point_multy.h"

#include "audio/sound_system.h"
#include "core/global_variables.h"
#include "finish/finish_ui.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"

void MultiplierRewardPointMulty::Describe(Fields<MultiplierRewardPointMulty>& f) {
    f("multy", &MultiplierRewardPointMulty::multy);
    f("active", &MultiplierRewardPointMulty::active);
    f("ps", &MultiplierRewardPointMulty::ps);
}

int32_t MultiplierRewardPointMulty::Amount(float multy, int32_t pickups) {
    // With multy 0.25 and 3 pickups: 3 x 10 = 30, and 0.25 x 30 = 7.5 becomes 7.
    return static_cast<int32_t>(multy * static_cast<float>(pickups * kCoinsPerPickup));
}

void MultiplierRewardPointMulty::OnTriggerEnter(Collider* other) {
    if (!other || !active || !other->CompareTag("Player")) return;
    active = false;
    // The count is read at contact, so later pickups do not enter this amount.
    FinishUI::SetReward(Amount(multy, GlobalVariables::softCurrency2));
    if (ps) ps->Play();
    FinishUI::PlaySound(&SoundSystem::SoundPlayCollectReward);
}
