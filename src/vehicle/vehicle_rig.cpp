/*
 * Runs the car on four wheel colliders: each physics step turns the height of the visual wheels
 * into a sink percentage, and drag, grip, suspension travel and swamp drag all follow from it.
 * Init must succeed before the step may run, because it fills the wheel arrays and the rigid body
 * the step uses unchecked. ApplyPower and the boost routine work between steps and leave power,
 * boost and maxTorque for the next step to read. ResetPosition drops init again, so a new run
 * needs another Init.
 */
#include "vehicle/vehicle_rig.h"

#include <iterator>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/services/paint_brush.h"
#include "platform/services/paintable_texture.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/vehicle_skin.h"

namespace {

// Per biome id: the six material colours, then the dirt brushes' colour.
constexpr VehicleRig::BiomeColors kBiomeColors[] = {
    {{.226f, .165f, .095f, 1}, {.463f, .298f, .129f, .8f}, {.502f, .334f, .169f, .8f}, {.482f, .345f, .184f, .5f},
     {.425f, .283f, .114f, .8f}, {.226f, .164f, .076f, 1}, {.282f, .161f, .015f, 1}},
    {{.373f, .255f, .196f, 1}, {.877f, .528f, .186f, .8f}, {.868f, .528f, .192f, .8f}, {.802f, .482f, .11f, .5f},
     {.915f, .555f, .125f, .8f}, {.396f, .251f, .145f, 1}, {.481f, .298f, .148f, 1}},
    {{.161f, .145f, .131f, 1}, {.33f, .272f, .22f, .8f}, {.302f, .252f, .189f, .8f}, {.34f, .281f, .21f, .5f},
     {.34f, .259f, .178f, .8f}, {.142f, .126f, .111f, 1}, {.16f, .141f, .126f, 1}},
    {{.114f, .098f, .098f, 1}, {.217f, .175f, .175f, .8f}, {.33f, .21f, .21f, .8f}, {.368f, .196f, .196f, .5f},
     {.339f, .176f, .174f, .8f}, {1, .7783f, .7783f, 1}, {.094f, .08f, .08f, 1}},
};

// The surface level the splash sees outside deep-hill zones.
constexpr float kGroundSplashLevel = -0.6f;
// A fall only counts outside deep-hill zones, whose wheel windows reach down to -5 and would
// otherwise trigger it.
constexpr float kFallHeight = -1;

bool TouchesTag(const WheelHit& hit, const char* tag) { return hit.collider && hit.collider->CompareTag(tag); }

}  // namespace

// rb, the wheel colliders and the boost timers are not registered; the visual wheels are reached
// through GetWheelsObj.
void VehicleRig::Describe(Fields<VehicleRig>& f) {
    f("pushForwardWheelsHeight", &VehicleRig::pushForwardWheelsHeight);
    f("pushRearWheelsHeight", &VehicleRig::pushRearWheelsHeight);
    f("forwardWheelAddingVibration", &VehicleRig::forwardWheelAddingVibration);
    f("addingVibrationWithPower", &VehicleRig::addingVibrationWithPower);
    f("carBody", &VehicleRig::carBody);
    f("stickinessForDrag", &VehicleRig::stickinessForDrag);
    f("suspensionDistanceCurve", &VehicleRig::suspensionDistanceCurve);
    f("particleSpraySystem", &VehicleRig::particleSpraySystem);
    f("torqueCurveByPower", &VehicleRig::torqueCurveByPower);
    f("offroadPowerCurve", &VehicleRig::offroadPowerCurve);
    f("boostPowerCurve", &VehicleRig::boostPowerCurve);
    f("bodyPaint", &VehicleRig::bodyPaint);
    f("paintSphere1", &VehicleRig::paintSphere1);
    f("paintSphere2", &VehicleRig::paintSphere2);
    f("paintSphere3", &VehicleRig::paintSphere3);
    f("levelDeepSystem", &VehicleRig::levelDeepSystem);
    // Run-time state, readable by the driver and tests.
    f("boost", &VehicleRig::boost);
    f("init", &VehicleRig::init);
    f("startGame", &VehicleRig::startGame);
    f("maxTorque", &VehicleRig::maxTorque);
    f("power", &VehicleRig::power);
    f("persentDeepWheel", &VehicleRig::persentDeepWheel);
    f("dragCarCalculate", &VehicleRig::dragCarCalculate);
    f("boostPower", &VehicleRig::boostPower);
    f("fullStiffness", &VehicleRig::fullStiffness);
    f("offRoad", &VehicleRig::offRoad);
    f("isSwampState", &VehicleRig::isSwampState);
    f("swampTimer", &VehicleRig::swampTimer);
    f("addingDragSwamp", &VehicleRig::addingDragSwamp);
    f("neutral", &VehicleRig::neutral);
    f("deepHill", &VehicleRig::deepHill);
    f("deepHilluseWater", &VehicleRig::deepHilluseWater);
    f.Method("Init", &VehicleRig::Init);
    f.Method("StartGame", &VehicleRig::StartGame);
    f.Method("NeutralOff", &VehicleRig::NeutralOff);
    f.Method("StopGame", &VehicleRig::StopGame);
    f.Method("SetDrag", &VehicleRig::SetDrag);
    f.Method("PlayBoost", &VehicleRig::PlayBoost);
    f.Method("SwampOutput", &VehicleRig::SwampOutput);
    f.Method("DeepHillOutput", &VehicleRig::DeepHillOutput);
    f.Method("ResetPosition", &VehicleRig::ResetPosition);
    f.Method("ResetDeep", &VehicleRig::ResetDeep);
    f.Method("StopBreakingBody", &VehicleRig::StopBreakingBody);
    f.Method("ActivateBodyDestroyableFinish", &VehicleRig::ActivateBodyDestroyableFinish);
    f.Method("GetWheelsObj", &VehicleRig::GetWheelsObj);
}

// 100 means the wheel rides at or above the top of the window, 0 that it has sunk to the bottom or
// below. In the firm window a wheel at -0.6 gives 100 * 1.0 / 2.0 = 50.
float VehicleRig::WheelHeightPercent(float wheelY, float bottom, float top) {
    return Mathf::Clamp(100 * (wheelY - bottom) / (top - bottom), 0.0f, 100.0f);
}

// A wheel at 100 percent has grip 1.25 whatever the power; the deeper it sits, the more grip the
// power costs. At 50 percent and power 1 the result is 1.25 - 0.5 = 0.75. The boost ignores depth
// and fixes grip at 1.
float VehicleRig::ForwardStiffness(float persentDeep, float power, bool boost) {
    if (boost) return 1;
    float depth = 1 - persentDeep / 100;
    return 1.25f - depth * power;
}

// offRoad is cleared first, so it describes this step alone. A wheel in the air counts for neither
// surface, and one touching wheel is enough for either answer.
bool VehicleRig::ReadSurface(const std::array<WheelCollider*, 4>& wheels, bool& offRoad) {
    offRoad = false;
    bool onDeep = false;
    for (WheelCollider* wheel : wheels) {
        WheelHit hit;
        if (!wheel->GetGroundHit(hit)) continue;
        if (TouchesTag(hit, "Hill") || TouchesTag(hit, "Tire")) offRoad = true;
        if (TouchesTag(hit, "Deep")) onDeep = true;
    }
    return onDeep;
}

// The pointer leads into the static table, so it stays valid and the caller doesn't own it.
const VehicleRig::BiomeColors* VehicleRig::ColorsOf(int biomID) {
    if (biomID < 0 || biomID >= static_cast<int>(std::size(kBiomeColors))) return nullptr;
    return &kBiomeColors[biomID];
}

const Color* VehicleRig::DirtColor(int biomID) {
    const BiomeColors* colors = ColorsOf(biomID);
    return colors ? &colors->dirt : nullptr;
}

void VehicleRig::PaintDirtBrushes(const Color& dirt) {
    for (PaintBrush* brush : {paintSphere1, paintSphere2, paintSphere3})
        if (brush) brush->color = dirt;
}

// The start pose is stored here for ResetPosition. The skin's Init comes before SetBodySkin
// because it sets the current body that the fitting is given.
void VehicleRig::Start() {
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    if (VehicleSkin* skin = Skin()) {
        skin->Init();
        skin->SetBodySkin();
        skin->SetWheelsSkin();
    }
}

// A null deep system is accepted and later calls to it are skipped. If the wheels can't be
// collected, this returns early and init isn't set; without a rigid body init ends up false.
void VehicleRig::Init(LevelDeepSystem* newLevelDeepSystem, int biomID) {
    levelDeepSystem = newLevelDeepSystem;
    if (!CollectWheels()) return;
    SetColorByBiom(biomID);
    rb = GetComponent<Rigidbody>();
    maxTorque = 5000;
    if (levelDeepSystem) levelDeepSystem->SetRapidGrowth(false);
    init = rb != nullptr;
    if (!rb) Log::Error(std::string(build_.who) + "-Init-" + build_.body + " has no rigid body");
}

// Wheels are stored in the order the search returns them, so the hierarchy must list the front
// pair first. The first child of each collider is its visual wheel and is required; the mud effect
// is optional and stays null when absent.
bool VehicleRig::CollectWheels() {
    const std::string who = build_.who;
    std::vector<WheelCollider*> found = gameObject()->GetComponentsInChildren<WheelCollider>(true);
    if (found.size() != wheels.size()) {
        Log::Error(who + "-Init-expected 4 wheels, found " + std::to_string(found.size()));
        return false;
    }
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i] = found[i];
        Transform* wheel = wheels[i]->transform();
        Transform* visual = wheel->childCount() > 0 ? wheel->GetChild(0) : nullptr;
        if (!visual) {
            Log::Error(who + "-Init-wheel '" + wheel->gameObject()->Path() + "' has no visual wheel");
            return false;
        }
        wheelsObj[i] = visual->gameObject();
        const int mudChild = build_.mudEffectChild;
        Transform* mud = visual->childCount() > mudChild ? visual->GetChild(mudChild) : nullptr;
        wheelsMud[i] = mud ? mud->gameObject()->GetComponent<ParticleSystem>() : nullptr;
        // Keeps the collider's own friction curve, so SetGrip changes nothing in it but the
        // stiffness.
        wfc[i] = wheels[i]->forwardFriction;
    }
    return true;
}

void VehicleRig::StartGame() {
    startGame = true;
    neutral = true;
}

void VehicleRig::NeutralOff() { neutral = false; }

// With startGame off ManageDrag no longer writes the drag, so the value 1 holds and slows the car
// down.
void VehicleRig::StopGame() {
    startGame = false;
    if (rb) rb->drag = 1;
}

void VehicleRig::SetDrag() {
    if (rb) rb->drag = 0;
}

void VehicleRig::ApplyPower(float accelerationPower) {
    power = accelerationPower;
    if (levelDeepSystem) levelDeepSystem->MoveUp(power);
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(power);
    // offRoad comes from the latest physics step. The push goes equally forward and up: a curve
    // value of 1 over a 0.02 s frame gives 6000 on each axis.
    if (offRoad && rb) {
        float f = offroadPowerCurve.Evaluate(power) * 300000 * Time::deltaTime;
        rb->AddForce(Vector3(f, f, 0));
    }
}

// Only the smoke reacts; power keeps its value, so the car doesn't drive on it.
void VehicleRig::SetPowerPreBoost(float newBoostPower) {
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(newBoostPower);
}

// StepRuns has to refuse until Init has succeeded. Depth is measured first because drag, grip and
// suspension read it. The swamp drag is worked out after ManageDrag, so it reaches the rigid body
// one step later.
void VehicleRig::FixedUpdate() {
    const float dt = Time::deltaTime;
    if (!StepRuns()) return;

    MeasureDepth();
    CheckGround(dt);
    ManageDrag();
    SetGrip();

    bool onDeep = ReadSurface(wheels, offRoad);
    if (levelDeepSystem) levelDeepSystem->activate = onDeep;

    ApplySwampDrag(dt);
    // BoostSequence moves timerAddBoostPower from 0 to 1, which makes it the position on the boost
    // curve.
    if (boost) rb->AddForce(Vector3(boostPower * boostPowerCurve.Evaluate(timerAddBoostPower), 0, 0));
    PushAlongTrack();

    float travel = suspensionDistanceCurve.Evaluate(dragCarCalculate);
    for (WheelCollider* wheel : wheels) wheel->suspensionDistance = travel;

    LimitSpeed();

    // A deep-hill zone without water gets no splash update at all.
    if (particleSpraySystem) {
        if (!deepHill) particleSpraySystem->SplashChange(wheels, wheelsObj, kGroundSplashLevel, isSwampState);
        else if (deepHilluseWater) particleSpraySystem->SplashChange(wheels, wheelsObj, DeepWaterLevel(), false);
    }

    PushAndShake(power, dt);
    Steer();
    // In neutral the torque curve is read at power 0, however hard the engine revs.
    DriveWheels(maxTorque * torqueCurveByPower.Evaluate(neutral ? 0 : power));

    if (transform()->position().y < kFallHeight && !deepHill) Fall();
}

// The heights are those DriveWheels gave the visual wheels in the previous step. All three windows
// are 2 units high, so sinking by one unit costs 50 percent in each. Damping runs from 100 for a
// sunk wheel to 200 for a high one.
void VehicleRig::MeasureDepth() {
    float bottom = FirmWindowBottom, top = FirmWindowTop;
    if (deepHill) {
        bool waterWindow = WaterWindow();
        bottom = waterWindow ? WaterWindowBottom : DeepWindowBottom;
        top = waterWindow ? WaterWindowTop : DeepWindowTop;
    }
    for (size_t i = 0; i < wheels.size(); ++i) {
        persentDeepWheel[i] = WheelHeightPercent(wheelsObj[i]->transform()->position().y, bottom, top);
        wheels[i]->wheelDampingRate = persentDeepWheel[i] + 100;
    }
}

// The mean of the four wheels as a fraction: 100, 100, 50 and 50 percent give 0.75. It is stored
// even before the start, because the suspension travel depends on it.
void VehicleRig::ManageDrag() {
    float m = 0;
    for (float p : persentDeepWheel) m += p / 100 * 0.25f;
    dragCarCalculate = m;
    if (!startGame) return;
    const float k = TrackDragFactor();
    float stickiness = stickinessForDrag.Evaluate(m);
    rb->drag = (stickiness + addingDragSwamp) * k;
    // The lower limit of 0.05 applies before the track factor, so a factor below 1 can still bring
    // the angular drag under it.
    rb->angularDrag = Mathf::Clamp(stickiness, 0.05f, 100.0f) * k;
}

void VehicleRig::SetGrip() {
    for (size_t i = 0; i < wheels.size(); ++i) {
        float stiffness = ForwardStiffness(persentDeepWheel[i], power, boost);
        wfc[i].stiffness = stiffness;
        wheels[i]->forwardFriction = wfc[i];
        fullStiffness[i] = stiffness;
    }
}

// The extra drag grows with depth: at a mean of 0.6 and a scale of 15 it is 0.4 * 15 = 6. It is
// recomputed during the first two seconds, then fades by about a tenth of what is left per second.
void VehicleRig::ApplySwampDrag(float dt) {
    if (!isSwampState) return;
    const float m = dragCarCalculate;
    if (swampTimer < 2) {
        swampTimer += dt;
        if (swampTimer >= 2) {
            // Pinning the timer at 2 sends later steps to the fading branch, so the rear mud
            // effects start just once per swamp. Without swampDragWhenSunk the last sinking value
            // is the one that fades.
            swampTimer = 2;
            for (int i : {2, 3})
                if (wheelsMud[i]) wheelsMud[i]->Play();
            if (build_.swampDragWhenSunk) addingDragSwamp = (1 - m) * 15;
        } else {
            addingDragSwamp = (1 - m) * build_.swampSinkingDrag;
        }
    } else {
        addingDragSwamp = Mathf::Lerp(addingDragSwamp, 0, dt * 0.1f);
    }
}

// currentLerp trails the power, and the push and shake curves read it instead of the raw value. In
// a 0.02 s step it closes 5 percent of the gap, or 25 percent in neutral, where the target is also
// held to 0.75.
void VehicleRig::PushAndShake(float movePower, float dt) {
    float target = movePower;
    addingPower = 1;
    if (neutral) {
        target = Mathf::Clamp(movePower, 0.0f, 0.75f);
        addingPower = 5;
    }
    currentLerp = Mathf::Lerp(currentLerp, target, dt * 2.5f * addingPower);
    lerpForw = pushForwardWheelsHeight.Evaluate(currentLerp);
    lerpRear = pushRearWheelsHeight.Evaluate(currentLerp);
    timerForAddingVibration += dt * 4;
    // Subtracting 1 instead of zeroing keeps the remainder, so the shake repeats evenly, four
    // times a second.
    if (timerForAddingVibration >= 1) timerForAddingVibration -= 1;
    float v = forwardWheelAddingVibration.Evaluate(timerForAddingVibration) * addingVibrationWithPower.Evaluate(currentLerp);
    if (carBody) carBody->transform()->SetLocalRotation(Quaternion::Euler(0, v, v));
    // In neutral revving only shakes the body: the car must not creep before the start.
    if (!neutral) {
        wheels[0]->center = {0, lerpForw, 0};
        wheels[1]->center = {0, lerpForw, 0};
        wheels[2]->center = {0, lerpRear, 0};
        wheels[3]->center = {0, lerpRear, 0};
    }
}

// The visual wheels copy the collider poses after the torque is set; MeasureDepth reads these
// positions in the next step.
void VehicleRig::DriveWheels(float torque) {
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i]->motorTorque = torque;
        Vector3 position;
        Quaternion rotation;
        wheels[i]->GetWorldPose(position, rotation);
        wheelsObj[i]->transform()->SetPositionAndRotation(position, rotation);
    }
}

// Zeroing the timer restarts the two-second sinking phase, even if the car was in a swamp before.
void VehicleRig::EnterSwamp() {
    isSwampState = true;
    swampTimer = 0;
    for (int i : {0, 1})
        if (wheelsMud[i]) wheelsMud[i]->Play();
}

void VehicleRig::SwampOutput() {
    isSwampState = false;
    addingDragSwamp = 0;
    for (ParticleSystem* mud : wheelsMud)
        if (mud) mud->Stop();
}

void VehicleRig::DeepHillOutput() {
    deepHill = false;
    deepHilluseWater = false;
}

// A multiplier of 1 gives 25000; a multiplier of 0 still leaves a push of 5000.
float VehicleRig::BoostPowerFor(float multiplierPower) const { return multiplierPower * 20000 + 5000; }

// The timers must be zero before the routine starts: its loop runs while timerBoost is below 1 and
// would end at once on an old value.
void VehicleRig::PlayBoost(float multiplierPower) {
    const float newBoostPower = BoostPowerFor(multiplierPower);
    timerAddBoostPower = 0;
    boostPower = newBoostPower;
    timerBoost = 0;
    StartRoutine(BoostSequence());
}

// One kick at the start, then about 3.3 seconds (1 / 0.3) in which the boost flag makes
// FixedUpdate push the car and fixes the grip. Power is set to 2 again each frame, so other input
// can't lower it for long. At the end maxTorque returns to the value Init gives it.
Routine VehicleRig::BoostSequence() {
    if (rb) {
        rb->drag = 0;
        rb->AddForce(Vector3(150000, 0, 0));
    }
    boost = true;
    if (particleSpraySystem) particleSpraySystem->PlayFireEffect();
    maxTorque = 125000;
    while (timerBoost < 1) {
        timerBoost = Mathf::Clamp01(timerBoost + Time::deltaTime * 0.3f);
        timerAddBoostPower = timerBoost;
        for (int i : {0, 1})
            if (wheels[i]) wheels[i]->center = Vector3::Lerp(wheels[i]->center, {0, -0.4f, 0}, timerBoost);
        power = 2;
        co_await Wait::Frames{1};
    }
    boost = false;
    if (particleSpraySystem) particleSpraySystem->StopFireEffect();
    maxTorque = 5000;
    power = 0;
    timerBoost = 0;
    for (int i : {0, 1})
        if (wheels[i]) wheels[i]->center = Vector3::zero;
}

// curve and timer are held by reference across frames, so both must outlive the routine. The
// caller resets the timer; at 1 or more nothing happens. A rate of 0.5 makes the pulse last two
// seconds.
Routine VehicleRig::PulseSequence(float pulsePower, const Curve& curve, float& timer, float rate, float force) {
    while (timer < 1) {
        timer += Time::deltaTime * rate;
        if (rb) rb->AddForce(Vector3(pulsePower * curve.Evaluate(timer) * force, 0, 0));
        co_await Wait::Frames{1};
    }
}

// Body and transform are both moved, so physics and scene agree on the pose. Swamp and deep-hill
// state are cleared too, or the next run would start with their drag and depth window.
void VehicleRig::ResetPosition() {
    if (rb) {
        rb->MovePosition(startPosition);
        rb->MoveRotation(startRotation);
    }
    transform()->SetPositionAndRotation(startPosition, startRotation);
    init = false;
    startGame = false;
    if (bodyPaint) bodyPaint->ClearTexture();
    neutral = true;
    Settle();
    SwampOutput();
    deepHill = false;
    deepHilluseWater = false;
    if (VehicleSkin* skin = Skin()) skin->SetBodyDestroyerReset();
}

void VehicleRig::Settle() { StartRoutine(SettleRoutine()); }

// Stops the car at once but leaves its current drag in place for 2.5 seconds before setting the
// resting values.
Routine VehicleRig::SettleRoutine() {
    if (rb) rb->SetVelocity(Vector3::zero);
    co_await Wait::Seconds{2.5f};
    if (rb) {
        rb->drag = 0;
        rb->angularDrag = 0.05f;
    }
}

// The weak reference tests false once the level scene is gone, which makes this a no-op.
void VehicleRig::ResetDeep() {
    if (levelDeepSystem) levelDeepSystem->ResetDeep();
}

void VehicleRig::OnOffDirtWithWheels(bool active) {
    if (particleSpraySystem) particleSpraySystem->OnOffDirtWithWheels(active);
}

void VehicleRig::StopBreakingBody() {
    if (VehicleSkin* skin = Skin()) skin->SetBodyDestroyerStopActivate();
}

void VehicleRig::ActivateBodyDestroyableFinish() {
    if (VehicleSkin* skin = Skin()) skin->SetBodyDestroyerFinishActivate();
}
