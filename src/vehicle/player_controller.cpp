/*
 * Adds what only the player's rig does to the shared driving model, through overridden hooks that
 * read state left by the public setters. levelIsAsphalt selects the extra push and the kind of
 * ground check, levelIsFreeMove turns on stuck detection, and move decides whether StepRuns lets a
 * step go ahead. The asphalt check works with the static isGrounded and the restore button, while
 * the ground probe adds up time in the air and can lose the race. StopGame clears both level
 * flags, so they have to be set again before the next run.
 */
#include "vehicle/player_controller.h"

#include "platform/engine/statics.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/animation.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/player_skin.h"
#include "vehicle/wheels_morph.h"

namespace {

const bool kResetRegistered = Statics::Register(&PlayerController::ResetStatics);

// The visual wheel's child that carries its mud effect on this rig.
constexpr int kMudEffectChild = 4;
// The swamp's extra drag per unsunk fraction while the car sinks, and once it has sunk.
constexpr float kSwampSinkingDrag = 25;

}  // namespace

PlayerController::PlayerController() : PlayerRig(Build{"PlayerController", "the vehicle", kMudEffectChild, kSwampSinkingDrag, true}) {}

void PlayerController::ResetStatics() {
    positionX = 0;
    isGrounded = false;
}

void PlayerController::Describe(Fields<PlayerController>& f) {
    f.Inherit<PlayerRig>();
    f("mudLavaTexture", &PlayerController::mudLavaTexture);
    f("pulseCurve", &PlayerController::pulseCurve);
    f("refreshButton", &PlayerController::refreshButton);
    f("maxSpeed", &PlayerController::maxSpeed);
    // Run-time state, readable by the driver and tests.
    f("levelIsAsphalt", &PlayerController::levelIsAsphalt);
    f("levelIsFreeMove", &PlayerController::levelIsFreeMove);
    f("waterLevel", &PlayerController::waterLevel);
    f.Static("positionX", &PlayerController::positionX);
    f.Static("isGrounded", &PlayerController::isGrounded);
    f("move", &PlayerController::move);
    f("rotateWheelRule", &PlayerController::rotateWheelRule);
    f("timerStuck", &PlayerController::timerStuck);
    f("timerIsGround", &PlayerController::timerIsGround);
    f.Method("DontMove", &PlayerController::DontMove);
    f.Method("SetPower", &PlayerController::SetPower);
    f.Method("Pulse", &PlayerController::Pulse);
    f.Method("SetAsphaltLevelParameter", &PlayerController::SetAsphaltLevelParameter);
    f.Method("SetFreeLevelParameter", &PlayerController::SetFreeLevelParameter);
}

void PlayerController::Start() {
    wheelsMorph = GetComponent<WheelsMorph>();
    PlayerRig::Start();
}

void PlayerController::SetColorByBiom(int biomID) {
    if (const BiomeColors* colors = ColorsOf(biomID)) {
        Recolour(*colors);
        // The material keeps its texture between biomes, so every known biome other than lava has
        // to clear it, or the lava mud would stay on.
        if (mudSplash) mudSplash->texture = biomID == LavaBiome ? mudLavaTexture : nullptr;
    }
    // Runs even when ColorsOf finds nothing for the biome, so the morph holds the rig's wheel
    // material in either case.
    if (wheelsMorph) wheelsMorph->SetWheelMaterial(wheelMaterial);
}

// Clearing timerIsGround here makes the time without ground a budget for one race. The stuck timer
// is cleared by StopGame instead.
void PlayerController::StartGame() {
    PlayerRig::StartGame();
    isGrounded = true;
    move = true;
    rotateWheelRule = 0;
    timerIsGround = 0;
}

void PlayerController::StopGame() {
    PlayerRig::StopGame();
    // An asphalt level's car rolls out with twice the drag.
    if (rb && levelIsAsphalt) rb->drag = 2;
    // Has to come after the drag line, which still reads this flag; cleared earlier, an asphalt
    // car would not get its drag of 2.
    levelIsAsphalt = false;
    levelIsFreeMove = false;
    rotateWheelRule = 0;
    timerStuck = 0;
}

// StepRuns returns false from here until StartGame sets move again.
void PlayerController::DontMove() { move = false; }

void PlayerController::SetPower(float accelerationPower, float maxSpeedLemit) {
    maxSpeed = maxSpeedLemit;
    ApplyPower(accelerationPower);
}

void PlayerController::SetRuleAngle(float angleRule) { rotateWheelRule = angleRule; }

void PlayerController::SetAsphaltLevelParameter(bool isAsphalt) { levelIsAsphalt = isAsphalt; }

void PlayerController::SetFreeLevelParameter(bool isFree) { levelIsFreeMove = isFree; }

// Publishes the x position before testing the flags, so positionX is refreshed even on a call that
// returns false.
bool PlayerController::StepRuns() {
    positionX = transform()->position().x;
    return init && move;
}

// An asphalt level's deep-hill zones have no water depth.
bool PlayerController::WaterWindow() const { return deepHilluseWater && !levelIsAsphalt; }

void PlayerController::CheckGround(float dt) {
    if (levelIsAsphalt) CheckAsphaltGround();
    else ProbeGround(dt);
    if (levelIsFreeMove) CheckStuck();
}

void PlayerController::PushAlongTrack() {
    // The force follows the car's own heading, not the world's x axis, and grows with the
    // throttle: a power of 0.5 pushes with 5000.
    if (levelIsAsphalt) rb->AddForce(transform()->forward().normalized() * (power * 10000));
}

// Takes off 5% of the excess per call instead of cutting it at once: at 30 with a limit of 20 the
// speed becomes 29.5. Only forward x speed is limited; reversing, falling and sideways motion pass
// untouched.
void PlayerController::LimitSpeed() {
    Vector3 v = rb->velocity();
    if (v.x > maxSpeed) {
        v.x = Mathf::Lerp(v.x, maxSpeed, 0.05f);
        rb->SetVelocity(v);
    }
}

void PlayerController::Steer() {
    wheels[0]->steerAngle = rotateWheelRule;
    wheels[1]->steerAngle = rotateWheelRule;
}

// Judges a car that has nearly stopped, so jumps at speed don't count. Each wheel off the ground
// scores 1, and a heading more than 60 degrees away from the x axis (x below 0.5) scores 2. One
// wheel in the air on a straight car gives 1 and the default clip; a car turned sideways reaches 2
// with all its wheels down.
void PlayerController::CheckAsphaltGround() {
    if (isGrounded && rb->velocity().magnitude() < 2) {
        int airborne = 0;
        for (WheelCollider* wheel : wheels)
            if (!wheel->isGrounded()) ++airborne;
        int turned = transform()->forward().normalized().x < 0.5f ? 2 : 0;
        if (airborne + turned >= 2) {
            if (particleSpraySystem) particleSpraySystem->OnOffDirtWithWheels(false);
            PlayRefresh("RestoreCarPlay");
            // Closes the outer test, so the car isn't judged again until GroundedAfterSecond sets
            // the flag back.
            isGrounded = false;
        } else {
            PlayRefresh("RestoreCarDefault");
        }
    }
    if (!isGrounded) StartRoutine(GroundedAfterSecond());
}

Routine PlayerController::GroundedAfterSecond() {
    co_await Wait::Seconds{1};
    isGrounded = true;
}

// Casts 10 units along the car's own down direction, so a car on its roof probes the sky and its
// time counts as time without ground. Triggers are ignored, or a terrain zone could pass for
// ground. Two jumps of 1.4 seconds leave the timer at about 2.8, and another 0.3 then loses the
// race.
void PlayerController::ProbeGround(float dt) {
    RaycastHit hit;
    if (Physics::Raycast(transform()->position(), -transform()->up(), hit, 10, _noLayerMask,
                         QueryTriggerInteraction::Ignore))
        return;
    // Not reset when ground comes back: the jumps of one race add up.
    timerIsGround += dt;
    if (timerIsGround > MaxSecondsWithoutGround) {
        move = false;
        LoseRace();
    }
}

// Every sixth call stores a new reference position; the five between compare with it and add the
// current power while the car has moved less than 0.025. Standing still at a power of 1 adds 5 per
// six calls, so the limit of 100 takes about 120 calls. Moving again doesn't lower the total, so
// separate stalls add up.
void PlayerController::CheckStuck() {
    float x = transform()->position().x;
    counterStuck += 1;
    if (counterStuck >= 6) {
        previousPositionByX = x;
        counterStuck = 0;
    } else if (Mathf::Abs(x - previousPositionByX) < 0.025f && power > 0.2f) {
        timerStuck += power;
    }
    if (timerStuck >= 100) {
        PlayRefresh("RestoreCarPlay");
        timerStuck = 0;
    }
}

void PlayerController::PlayRefresh(const char* clip) {
    // Playing the clip that already runs must not rewind it.
    if (refreshButton && !refreshButton->IsPlaying(clip)) refreshButton->Play(clip);
}

void PlayerController::SwampInput(bool isLava) {
    EnterSwamp();
    if (isLava && wheelsMorph) wheelsMorph->Play();
}

void PlayerController::SwampOutput() {
    PlayerRig::SwampOutput();
    // Stops the morph after either kind of swamp, since the exit isn't told whether it was lava.
    if (wheelsMorph) wheelsMorph->Stop();
}

// The values are kept for the overridden hooks: useWater is read by WaterWindow, which ignores it
// on asphalt, and the level by DeepWaterLevel.
void PlayerController::DeepHillInput(bool useWater, float newWaterLevel) {
    deepHill = true;
    deepHilluseWater = useWater;
    waterLevel = newWaterLevel;
}

void PlayerController::Pulse(float pulsePower) {
    timerPulse = 0;
    StartRoutine(PulseSequence(pulsePower, pulseCurve, timerPulse, 1, 100000));
}

void PlayerController::ResetPosition() {
    // Unlike the other rigs, the player's takes the selected wheels again on every reset.
    if (playerSkin) playerSkin->SetWheelsSkin();
    PlayerRig::ResetPosition();
}
