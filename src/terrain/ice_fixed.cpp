/*
 * Adjusts the joint's strength by the player's distance on each physics step until the joint
 * breaks or is found missing. After a short delay the floe counts as broken, and the same step
 * then floats it or lets it sleep.
 */
#include "terrain/ice_fixed.h"

#include "audio/sound_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/player_controller.h"

void IceFixed::Describe(Fields<IceFixed>& f) {
    f("distance", &IceFixed::distance);
    f("rb", &IceFixed::rb);
    f("isBreaked", &IceFixed::isBreaked);
}

void IceFixed::Start() {
    joint = GetComponent<FixedJoint>();
    if (!rb) rb = GetComponent<Rigidbody>();
    isBreaked = false;
}

void IceFixed::FixedUpdate() {
    if (!isBreaked) {
        if (FixedJoint* held = joint.get()) {
            distance = transform()->position().x - PlayerController::positionX - NearDistance;
            // A floe 5 units ahead of the player has distance 0.5 and a strength of 27500.
            float strength = Mathf::Lerp(WeakestBreak, StrongestBreak, distance);
            held->breakForce = strength;
            held->breakTorque = strength;
        } else {
            Break();
        }
        return;
    }
    if (!rb || rb->IsSleeping()) return;
    const bool still = rb->velocity().magnitude() < StillSpeed && rb->angularVelocity().magnitude() < StillSpeed;
    // One faster step starts the count again, so the rest must be unbroken.
    stillFor_ = still ? stillFor_ + Time::fixedDeltaTime : 0;
    if (stillFor_ >= SecondsToRest) {
        // Afloat and still, the water's push only holds it where it is.
        rb->Sleep();
        return;
    }
    float y = rb->position().y;
    if (y >= Surface) return;
    rb->AddForce(Vector3::up * Mathf::Lerp(MinFloat, MaxFloat, Mathf::Clamp01(Surface - y)));
}

void IceFixed::OnJointBreak(float) { Break(); }

void IceFixed::Break() {
    // Until the delay ends isBreaked is still false, so FixedUpdate can call here again on each
    // step; this guard keeps the crack to one.
    if (breaking_) return;
    breaking_ = true;
    Invoke([this] {
        gameObject()->layer = BrokenLayer;
        isBreaked = true;
        if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayIceCrack();
    }, SecondsToBroken);
}
