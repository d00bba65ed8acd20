/*
 * Breaks pieces off a car when it loses speed sharply. Init records the parts and their places,
 * FixedUpdate averages the recent loss of squared speed, and a hard enough stop leads through
 * Breaking to one part and perhaps a wheel. Broken parts leave itemIndex, so each is picked once
 * until ResetItems refills the list from itemIndexSave and puts everything back. StopActivate and
 * FinishActivate suspend and resume the watch.
 */
#include "vehicle/body_destroyer.h"

#include <algorithm>

#include "core/global_variables.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "vehicle/damageable_item.h"

namespace {

// The level on which every hard stop breaks something and always throws wheel 1.
constexpr int kCrashLevel = 2;
constexpr int kHistory = 3;
constexpr float kMaxTimerBreaking = 10;
constexpr float kThrownWheelMass = 100;

// Limits of 0 and 0 hold the hood shut, a wider range lets it swing; a hood without a hinge is
// left alone.
void SetHingeLimits(Rigidbody* hood, float min, float max) {
    if (!hood) return;
    auto* hinge = hood->GetComponent<HingeJoint>();
    if (!hinge) return;
    hinge->useLimits = true;
    hinge->limits.min = min;
    hinge->limits.max = max;
    hinge->limits.bounceMinVelocity = 0.2f;
}

// Up to 2,000,000 either way about X and 3,000,000 about Y, with none about Z.
Vector3 RandomSpin() { return {Random::Range(-0.2f, 0.2f) * 1e7f, Random::Range(-0.3f, 0.3f) * 1e7f, 0}; }

}  // namespace

void BodyDestroyer::Describe(Fields<BodyDestroyer>& f) {
    f("capot", &BodyDestroyer::capot);
    f("bamper", &BodyDestroyer::bamper);
    f("radiator", &BodyDestroyer::radiator);
    f("lightL", &BodyDestroyer::lightL);
    f("lightR", &BodyDestroyer::lightR);
    f("car", &BodyDestroyer::car);
    f("init", &BodyDestroyer::init);
    f("activate", &BodyDestroyer::activate);
    f("wheelsActivate", &BodyDestroyer::wheelsActivate);
    f("curMagnitude", &BodyDestroyer::curMagnitude);
    f("prevMagnitude", &BodyDestroyer::prevMagnitude);
    f("deltaMagnitude", &BodyDestroyer::deltaMagnitude);
    f("sumMagnitude", &BodyDestroyer::sumMagnitude);
    f("itemIndex", &BodyDestroyer::itemIndex);
    f("itemIndexSave", &BodyDestroyer::itemIndexSave);
    f("averageDeltaVelocity", &BodyDestroyer::averageDeltaVelocity);
    f("wheelsObj", &BodyDestroyer::wheelsObj);
    f("timerBreaking", &BodyDestroyer::timerBreaking);
    f("wheelSave", &BodyDestroyer::wheelSave);
    f("layerIndexDafault", &BodyDestroyer::layerIndexDafault);
    f("timeRotateBamper", &BodyDestroyer::timeRotateBamper);
    f.Method("StopActivate", &BodyDestroyer::StopActivate);
    f.Method("FinishActivate", &BodyDestroyer::FinishActivate);
    f.Method("ResetItems", &BodyDestroyer::ResetItems);
}

std::array<Rigidbody*, 4> BodyDestroyer::Detachables() const { return {bamper, radiator, lightL, lightR}; }

// Call it while the parts sit in their proper places, because the poses and parents read here are
// what ResetItems restores.
void BodyDestroyer::Init(const std::array<GameObject*, 4>& wheels, Rigidbody* carModel, bool playerOrNot) {
    wheelsObj = wheels;
    car = carModel;
    averageDeltaVelocity.clear();
    itemIndex.clear();
    layerIndexDafault = playerOrNot ? PlayerPartsLayer : BotPartsLayer;
    if (capot) itemIndex.push_back(Hood);
    // Slots of Detachables() and their part numbers.
    constexpr int kItems[] = {Bumper, Radiator, LightLeft, LightRight};
    std::array<Rigidbody*, 4> parts = Detachables();
    for (int slot = 0; slot < 4; ++slot) {
        Rigidbody* part = parts[slot];
        // A missing part never enters the list, yet its slot stays reserved, so the stored poses
        // keep lining up with Detachables().
        if (!part) continue;
        itemIndex.push_back(kItems[slot]);
        startPositions[slot] = part->transform()->localPosition();
        startRotations[slot] = part->transform()->localRotation();
        startParents_[slot] = part->transform()->parent();
    }
    // With no part to break, init is not set here; while it is false FixedUpdate returns at once,
    // so the wheels stay on too.
    if (itemIndex.empty()) return;
    init = true;
    activate = true;
    itemIndexSave = itemIndex;
    // Filled with zeros so that the window has its full length from the first step and the average
    // never divides by zero.
    averageDeltaVelocity.assign(kHistory, 0.0f);
    if (capot)
        if (auto* hinge = capot->GetComponent<HingeJoint>()) hinge->SetConnectedBody(car);
}

void BodyDestroyer::StopActivate() { activate = false; }

void BodyDestroyer::FinishActivate() {
    activate = true;
    // Wheels can come off only from here on; ResetItems withdraws this again.
    wheelsActivate = true;
}

void BodyDestroyer::FixedUpdate() {
    if (!init || !activate || !car) return;
    // Squared speed makes the same loss count for more at high speed: 20 to 19 gives a drop of 39,
    // 5 to 4 only 9.
    curMagnitude = car->velocity().sqrMagnitude();
    deltaMagnitude = prevMagnitude - curMagnitude;
    // Adding one and removing the oldest keeps three values. A single drop of 90 between zeros
    // averages 30, and counts for three steps.
    averageDeltaVelocity.push_back(deltaMagnitude);
    averageDeltaVelocity.erase(averageDeltaVelocity.begin());
    float sum = 0;
    for (float d : averageDeltaVelocity) sum += d;
    sumMagnitude = sum / static_cast<float>(averageDeltaVelocity.size());

    // The clamp lands on exactly 0, which the equality test below relies on.
    timerBreaking = Mathf::Clamp(timerBreaking - Time::deltaTime, 0.0f, kMaxTimerBreaking);
    if (timerBreaking == 0 && sumMagnitude > BreakDeceleration) {
        // The cooldown starts even when the roll below spares the car, so one stop is not rolled
        // again on the next step.
        timerBreaking = BreakCooldown;
        if (GlobalVariables::levelOfGame == kCrashLevel || Random::Range(0, 100) < 99) Breaking();
    }
    prevMagnitude = curMagnitude;
}

void BodyDestroyer::Breaking() {
    if (!itemIndex.empty()) {
        int pick = Random::Range(0, static_cast<int>(itemIndex.size()));
        int item = itemIndex[pick];
        // Removed before the outcome is known: a part that is only dented, or not changed at all,
        // is not picked again either.
        itemIndex.erase(itemIndex.begin() + pick);
        BreakItem(item, Random::Range(0, 100));
    }
    bool crashLevel = GlobalVariables::levelOfGame == kCrashLevel;
    // Rolls of 40 to 99 pass, a 60% chance. This is tried even when no parts are left to break.
    if (wheelsActivate && (Random::Range(0, 100) >= 40 || crashLevel)) ThrowWheel();
}

void BodyDestroyer::BreakItem(int item, int roll) {
    if (item == Hood) {
        // The hood stays on the car, but its range now ends at -3, so it can no longer close fully
        // to 0.
        SetHingeLimits(capot, -90, -3);
        return;
    }
    Rigidbody* part = item == Bumper ? bamper : item == Radiator ? radiator : item == LightLeft ? lightL : lightR;
    if (!part) return;
    // Half the rolls knock the part off; the others dent it, or leave it as it is when it has no
    // DamageableItem.
    if (roll < 50) {
        KnockOff(part);
    } else if (auto* dent = part->GetComponent<DamageableItem>()) {
        dent->SetDamage();
    }
}

void BodyDestroyer::KnockOff(Rigidbody* part) {
    part->transform()->SetParent(nullptr);
    // Needed before the push and the spin, since a kinematic body does not respond to forces.
    part->isKinematic = false;
    part->gameObject()->layer = KnockedOffLayer;
    // Moving the point of the push up to 5 along Z makes it turn the part as well as throw it.
    Vector3 at = part->transform()->position() + Vector3(0, 0, Random::Range(-5.0f, 5.0f));
    part->AddForceAtPosition({100, Random::Range(4.0f, 10.0f) * 100, Random::Range(-1.0f, 1.0f) * 100}, at);
    StartRoutine(RotateBamper(part, RandomSpin()));
}

Routine BodyDestroyer::RotateBamper(Rigidbody* part, Vector3 torque) {
    // The part may be destroyed between frames, so the token is tested before the part is touched.
    // The kinematic test ends the spin once ResetItems has put the part back.
    auto alive = part->AliveToken();
    timeRotateBamper = 0;
    // Twice the frame time up to 1: half a second of spin.
    while (timeRotateBamper < 1 && *alive && !part->isKinematic) {
        part->AddTorque(torque, ForceMode::Impulse);
        timeRotateBamper = std::min(1.0f, timeRotateBamper + Time::deltaTime * 2);
        co_await Wait::Frames(1);
    }
}

// ThrowWheel hides the renderer found here and ResetItems shows it again, so both must go through
// this lookup to reach the same tyre.
GameObject* BodyDestroyer::TyreOf(GameObject* mount) {
    if (!mount) return nullptr;
    auto* renderer = mount->GetComponentInChildren<MeshRenderer>(true);
    return renderer ? renderer->gameObject() : nullptr;
}

void BodyDestroyer::ThrowWheel() {
    int wheel = GlobalVariables::levelOfGame == kCrashLevel ? 1 : Random::Range(0, 4);
    GameObject* tyre = TyreOf(wheelsObj[wheel]);
    if (!tyre) return;
    auto* shown = tyre->GetComponent<MeshRenderer>();
    if (!shown->enabled()) return;  // already thrown since the last reset

    // Built inactive so the physics world sees the finished body and hull when it wakes.
    GameObject* copy = GameObject::Create(tyre->name + " (thrown)");
    copy->SetActive(false);
    copy->layer = layerIndexDafault;
    copy->transform()->SetPositionAndRotation(tyre->transform()->position(), tyre->transform()->rotation());
    // The copy has no parent, so the tyre's world scale becomes its local scale.
    copy->transform()->SetLocalScale(tyre->transform()->lossyScale());
    auto* renderer = copy->AddComponent<MeshRenderer>();
    renderer->mesh = shown->mesh;
    renderer->material = shown->material;
    // The real tyre stays on its mount, only hidden; the hidden state is also what stops the same
    // wheel from being thrown twice.
    shown->SetEnabled(false);
    auto* body = copy->AddComponent<Rigidbody>();
    body->mass = kThrownWheelMass;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    // The tyre rolls on a sphere on the vehicle; the loose copy tumbles on its own hull.
    if (renderer->mesh) {
        auto* hull = copy->AddComponent<MeshCollider>();
        hull->convex = true;
        hull->mesh.positions = renderer->mesh->vertices;
        hull->mesh.triangles = renderer->mesh->triangles;
    }
    copy->SetActive(true);
    // Pushed only after waking, when the body has joined the physics world. The push is mainly
    // along +X, with 0 to 20,000 upwards and up to 10,000 to either side.
    body->AddForce({100000, Random::Range(0.0f, 2.0f) * 10000, Random::Range(-1.0f, 1.0f) * 10000});
    body->AddTorque(RandomSpin(), ForceMode::Impulse);
    wheelSave = copy;
    thrownWheels_.push_back(copy);
}

// Needs Init to have run, as it restores the poses recorded there.
void BodyDestroyer::ResetItems() {
    wheelsActivate = false;
    SetHingeLimits(capot, 0, 0);
    std::array<Rigidbody*, 4> parts = Detachables();
    for (int slot = 0; slot < 4; ++slot) {
        Rigidbody* part = parts[slot];
        if (!part) continue;
        // A part that had no parent goes under this object. The parent comes before the pose
        // below, because local position and rotation are measured from it.
        part->transform()->SetParent(startParents_[slot] ? startParents_[slot] : transform(), false);
        part->isKinematic = true;
        part->SetVelocity(Vector3::zero);
        part->SetAngularVelocity(Vector3::zero);
        part->gameObject()->layer = layerIndexDafault;
        part->transform()->SetLocalPosition(startPositions[slot]);
        part->transform()->SetLocalRotation(startRotations[slot]);
    }
    itemIndex = itemIndexSave;
    // Every copy thrown since the last reset goes, not only the last one.
    for (Weak<GameObject>& thrown : thrownWheels_)
        if (GameObject* wheel = thrown.get()) GameObject::Destroy(wheel);
    thrownWheels_.clear();
    wheelSave = nullptr;
    // Showing the tyres again also makes them throwable again, once FinishActivate allows wheels
    // to come off.
    for (GameObject* mount : wheelsObj)
        if (GameObject* tyre = TyreOf(mount)) tyre->GetComponent<MeshRenderer>()->SetEnabled(true);
}
