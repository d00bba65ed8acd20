/*
 * Turns the player's car entering a trigger into a base reward, a burst and a sound, clearing
 * `active` first so later entries do nothing.
 */
#include "finish/multiplier_reward_point.h"

#include "audio/sound_system.h"
#include "finish/finish_ui.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/field_registry.h"

void MultiplierRewardPoint::Describe(Fields<MultiplierRewardPoint>& f) {
    f("reward", &MultiplierRewardPoint::reward);
    f("active", &MultiplierRewardPoint::active);
    f("ps", &MultiplierRewardPoint::ps);
}

void MultiplierRewardPoint::OnTriggerEnter(Collider* other) {
    // A collider without the Player tag leaves the point active for the player.
    if (!other || !active || !other->CompareTag("Player")) return;
    active = false;
    FinishUI::SetReward(reward);
    if (ps) ps->Play();
    FinishUI::PlaySound(&SoundSystem::SoundPlayCollectReward);
}
