/*
 * Simulates the opponent's vehicle. Start notes the starting pose, and Init must find the wheels
 * and the rigid body before FixedUpdate does more than publish positionX. SetPower keeps the
 * throttle, and the physics step combines it with the height of the wheels to set damping, drag,
 * grip, suspension travel and torque. Swamp and hill calls leave state that the next step reads.
 * The wheel calculations are borrowed from PlayerController's static functions. After
 * ResetPosition the rig needs Init and StartGame again.
 */
#include "opponent/bot_controller.h"

#include <iterator>

#include "opponent/bot_ai.h"
#include "opponent/bot_skin.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/services/paint_brush.h"
#include "platform/services/paintable_texture.h"
#include "terrain/level_deep_system.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/player_controller.h"

namespace {

// Registered through this constant's initialiser, because positionX belongs to the class and
// outlives any single rig.
const bool kResetRegistered = Statics::Register(&BotController::ResetStatics);

// Drag factor k by difficulty mode 0..5; any other mode feels the full drag.
constexpr float kDragFactorByMode[] = {1, 0.6f, 0.5f, 0.4f, 0.35f, 0.3f};
// The visual wheel's child that carries its mud effect on this rig.
constexpr int kMudEffectChild = 4;
// Only the ordinary dirt biomes recolour the opponent's brushes; lava keeps them.
constexpr int kDirtBiomes = 3;
// Below this height the rig counts as fallen, except in a deep hill, where it may go lower.
constexpr float kFallHeight = -1;

}  // namespace

void BotController::ResetStatics() { positionX = 0; }

float BotController::DragFactor(int mode) {
    if (mode < 0 || mode >= static_cast<int>(std::size(kDragFactorByMode))) return 1;
    return kDragFactorByMode[mode];
}

void BotController::Describe(Fields<BotController>& f) {
    f("pushForwardWheelsHeight", &BotController::pushForwardWheelsHeight);
    f("pushRearWheelsHeight", &BotController::pushRearWheelsHeight);
    f("forwardWheelAddingVibration", &BotController::forwardWheelAddingVibration);
    f("addingVibrationWithPower", &BotController::addingVibrationWithPower);
    f("carBody", &BotController::carBody);
    f("stickinessForDrag", &BotController::stickinessForDrag);
    f("suspensionDistanceCurve", &BotController::suspensionDistanceCurve);
    f("particleSpraySystem", &BotController::particleSpraySystem);
    f("torqueCurveByPower", &BotController::torqueCurveByPower);
    f("offroadPowerCurve", &BotController::offroadPowerCurve);
    f("boostPowerCurve", &BotController::boostPowerCurve);
    f("bodyPaint", &BotController::bodyPaint);
    f("botSkin", &BotController::botSkin);
    f("paintSphere1", &BotController::paintSphere1);
    f("paintSphere2", &BotController::paintSphere2);
    f("paintSphere3", &BotController::paintSphere3);
    f("pulseCurve", &BotController::pulseCurve);
    f("maxSpeed", &BotController::maxSpeed);
    f("levelDeepSystem", &BotController::levelDeepSystem);
    // Run-time state, readable by the driver and tests.
    f("boost", &BotController::boost);
    f("init", &BotController::init);
    f("startGame", &BotController::startGame);
    f("maxTorque", &BotController::maxTorque);
    f("power", &BotController::power);
    f("persentDeepWheel", &BotController::persentDeepWheel);
    f("dragCarCalculate", &BotController::dragCarCalculate);
    f("boostPower", &BotController::boostPower);
    f("fullStiffness", &BotController::fullStiffness);
    f("offRoad", &BotController::offRoad);
    f("isSwampState", &BotController::isSwampState);
    f("swampTimer", &BotController::swampTimer);
    f("addingDragSwamp", &BotController::addingDragSwamp);
    f("neutral", &BotController::neutral);
    f("deepHill", &BotController::deepHill);
    f("deepHilluseWater", &BotController::deepHilluseWater);
    f("waterLevel", &BotController::waterLevel);
    f.Static("positionX", &BotController::positionX);
    f("botAI", &BotController::botAI);
    f("mode", &BotController::mode);
    f.Method("Init", &BotController::Init);
    f.Method("SetDrag", &BotController::SetDrag);
    f.Method("StartGame", &BotController::StartGame);
    f.Method("NeutralOff", &BotController::NeutralOff);
    f.Method("SetMode", &BotController::SetMode);
    f.Method("SetPower", &BotController::SetPower);
    f.Method("StopGame", &BotController::StopGame);
    f.Method("ResetPosition", &BotController::ResetPosition);
    f.Method("SwampInput", &BotController::SwampInput);
    f.Method("SwampOutput", &BotController::SwampOutput);
    f.Method("DeepHillInput", &BotController::DeepHillInput);
    f.Method("DeepHillOutput", &BotController::DeepHillOutput);
    f.Method("StopBreakingBody", &BotController::StopBreakingBody);
    f.Method("ActivateBodyDestroyableFinish", &BotController::ActivateBodyDestroyableFinish);
    f.Method("PlayBoost", &BotController::PlayBoost);
    f.Method("Pulse", &BotController::Pulse);
    f.Method("GetWheelsObj", &BotController::GetWheelsObj);
}

void BotController::Start() {
    // ResetPosition returns the rig to this pose, so it must already stand at its starting place
    // when Start runs.
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    if (botSkin) {
        botSkin->Init();
        botSkin->SetBodySkin();
        botSkin->SetWheelsSkin();
    }
}

void BotController::Init(LevelDeepSystem* newLevelDeepSystem, int biomID) {
    levelDeepSystem = newLevelDeepSystem;
    // Without a full set of wheels nothing below runs and init is not raised.
    if (!PlayerController::CollectWheels(gameObject(), kMudEffectChild, wheels, wheelsObj, wheelsMud, wfc, "BotController"))
        return;
    SetColorByBiom(biomID);
    rb = GetComponent<Rigidbody>();
    maxTorque = 5000;
    if (levelDeepSystem) levelDeepSystem->SetRapidGrowth(false);
    // Raised only once the wheels and the body are in place, since the physics step relies on it
    // before touching either.
    init = rb != nullptr;
    if (!rb) Log::Error("BotController-Init-the opponent's rig has no rigid body");
}

void BotController::SetColorByBiom(int biomID) {
    // Biomes 0 to 2 pass. For others the brushes keep the colour they had, which may be that of an
    // earlier level.
    if (biomID < 0 || biomID >= kDirtBiomes) return;
    const Color* dirt = PlayerController::DirtColor(biomID);
    for (PaintBrush* brush : {paintSphere1, paintSphere2, paintSphere3})
        if (brush && dirt) brush->color = *dirt;
}

void BotController::SetDrag() {
    if (rb) rb->drag = 0;
}

void BotController::StartGame() {
    startGame = true;
    // The race starts with the engine revving in place: BotAI already feeds power to smoke and
    // sound, but the torque curve is read at 0 until NeutralOff.
    neutral = true;
    if (botAI) botAI->StartGame();
}

void BotController::NeutralOff() { neutral = false; }

// The mode is kept in two places: here it scales the drag, in BotAI it narrows the choice of
// profiles.
void BotController::SetMode(int newMode) {
    mode = newMode;
    if (botAI) botAI->SetMode(newMode);
}

void BotController::SetPower(float accelerationPower, float maxSpeedLemit) {
    power = accelerationPower;
    maxSpeed = maxSpeedLemit;
    if (levelDeepSystem) levelDeepSystem->MoveUp(power);
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(power);
    if (offRoad && rb) {
        // Pushes the body itself forward and up in equal measure, on top of the wheel torque. The
        // frame time evens out the calls, which BotAI makes once a frame: a curve value of 0.5 at
        // 0.02 seconds gives 3000 on each axis.
        float f = offroadPowerCurve.Evaluate(power) * 300000 * Time::deltaTime;
        rb->AddForce(Vector3(f, f, 0));
    }
}

void BotController::StopGame() {
    startGame = false;
    // This value lasts, because the physics step writes the drag only while startGame is set.
    if (rb) rb->drag = 1;
    if (botAI) botAI->StopGame();
}

void BotController::FixedUpdate() {
    const float dt = Time::deltaTime;
    // Published before the init check, so readers of the static value can follow the rig even
    // while it is not driving.
    positionX = transform()->position().x;
    if (!init) return;
    // `init` is Init's word that the rig is whole; set without it (the driver can), the step would
    // drive wheels that are not there.
    bool whole = rb != nullptr;
    for (size_t i = 0; i < wheels.size(); ++i) whole = whole && wheels[i] && wheelsObj[i];
    if (!whole) {
        Log::Error("BotController-FixedUpdate-init is set but the rig has no wheels or rigid body");
        // Dropping the flag makes the later steps return early, so the error is logged once and
        // not on every step.
        init = false;
        return;
    }

    float bottom = PlayerController::FirmWindowBottom, top = PlayerController::FirmWindowTop;
    // A deep hill measures the wheels against other height limits than firm ground does, and water
    // has a pair of its own.
    if (deepHill) {
        bottom = deepHilluseWater ? PlayerController::WaterWindowBottom : PlayerController::DeepWindowBottom;
        top = deepHilluseWater ? PlayerController::WaterWindowTop : PlayerController::DeepWindowTop;
    }
    float m = 0;
    for (size_t i = 0; i < wheels.size(); ++i) {
        persentDeepWheel[i] = PlayerController::WheelHeightPercent(wheelsObj[i]->transform()->position().y, bottom, top);
        wheels[i]->wheelDampingRate = persentDeepWheel[i] + 100;
        // Each wheel adds a quarter of its fraction, so for four wheels m is their mean: 100, 100,
        // 50 and 50 percent give 0.75.
        m += persentDeepWheel[i] / 100 * 0.25f;
    }
    dragCarCalculate = m;
    // Outside a race the drag is left alone, so the values set by SetDrag, StopGame and
    // SettleRoutine hold.
    if (startGame) {
        const float k = DragFactor(mode);
        float stickiness = stickinessForDrag.Evaluate(m);
        // Swamp drag slows the movement but not the turning. With stickiness 2, swamp drag 5 and
        // mode 2 the linear drag is 3.5 and the angular drag 1.
        rb->drag = (stickiness + addingDragSwamp) * k;
        // The clamp comes before the mode's factor, so in mode 5 the angular drag can go as low as
        // 0.015.
        rb->angularDrag = Mathf::Clamp(stickiness, 0.05f, 100.0f) * k;
    }

    for (size_t i = 0; i < wheels.size(); ++i) {
        float stiffness = PlayerController::ForwardStiffness(persentDeepWheel[i], power, boost);
        wfc[i].stiffness = stiffness;
        // The new stiffness is written into the kept friction settings, which are then handed to
        // the wheel as a whole.
        wheels[i]->forwardFriction = wfc[i];
        fullStiffness[i] = stiffness;
    }

    bool onDeep = PlayerController::ReadSurface(wheels, offRoad);
    if (levelDeepSystem) levelDeepSystem->activate = onDeep;

    ApplySwampDrag(dt);
    // The push runs along x only, and its strength follows the curve over the timer that PlayBoost
    // sets back to 0.
    if (boost) rb->AddForce(Vector3(boostPower * boostPowerCurve.Evaluate(timerAddBoostPower), 0, 0));

    // The travel comes from the mean m, so all wheels get the same value even when only one of
    // them has sunk.
    float travel = suspensionDistanceCurve.Evaluate(m);
    for (WheelCollider* wheel : wheels) wheel->suspensionDistance = travel;

    // The opponent's limit is a hard cap, not the player's easing.
    Vector3 v = rb->velocity();
    // Only forward speed along x is capped; falling, sideways and backward movement keep their
    // values.
    if (v.x > maxSpeed) {
        v.x = maxSpeed;
        rb->SetVelocity(v);
    }

    // In a water hill the level given to DeepHillInput replaces the fixed height, and the swamp
    // flag is passed as false. In a deep hill without water neither call is made.
    if (particleSpraySystem) {
        if (!deepHill) particleSpraySystem->SplashChange(wheels, wheelsObj, -0.6f, isSwampState);
        else if (deepHilluseWater) particleSpraySystem->SplashChange(wheels, wheelsObj, waterLevel, false);
    }

    PlayerController::PushAndShake(*this, power, dt);
    // In neutral the curve is read at 0 whatever BotAI asks for. With a maxTorque of 5000 a curve
    // value of 0.4 gives 2000.
    PlayerController::DriveWheels(wheels, wheelsObj, maxTorque * torqueCurveByPower.Evaluate(neutral ? 0 : power));

    // Only the player's fall decides the race: the opponent just drops out of it.
    if (transform()->position().y < kFallHeight && !deepHill) StopGame();
}

// Works in two phases. During the first two seconds the added drag follows the wheels, so an m of
// 0.4 gives 9. After that it fades slowly, by 0.2 percent per step of 0.02 seconds. The result
// reaches the body in the next step, as the drag has already been written in this one.
void BotController::ApplySwampDrag(float dt) {
    if (!isSwampState) return;
    if (swampTimer < 2) {
        swampTimer += dt;
        if (swampTimer >= 2) {
            // Pinning the timer at 2 sends later steps to the fading branch, so the mud of wheels
            // 2 and 3 is started once per swamp.
            swampTimer = 2;
            for (int i : {2, 3})
                if (wheelsMud[i]) wheelsMud[i]->Play();
        } else {
            addingDragSwamp = (1 - dragCarCalculate) * 15;
        }
    } else {
        addingDragSwamp = Mathf::Lerp(addingDragSwamp, 0, dt * 0.1f);
    }
}

void BotController::SwampInput(bool) {
    // Lava is an ordinary swamp for the opponent: it has no wheel deformation to start.
    isSwampState = true;
    // Entering again restarts the drag phase. Wheels 0 and 1 throw mud at once, the other two when
    // the timer reaches 2.
    swampTimer = 0;
    for (int i : {0, 1})
        if (wheelsMud[i]) wheelsMud[i]->Play();
}

void BotController::SwampOutput() {
    isSwampState = false;
    // Has to be cleared here: once the flag is down ApplySwampDrag returns at once, and the last
    // swamp drag would stay on the car.
    addingDragSwamp = 0;
    for (ParticleSystem* mud : wheelsMud)
        if (mud) mud->Stop();
}

void BotController::DeepHillInput(bool useWater, float newWaterLevel) {
    deepHill = true;
    deepHilluseWater = useWater;
    // Read only while deepHilluseWater is set, which is why DeepHillOutput can leave the old level
    // in place.
    waterLevel = newWaterLevel;
}

void BotController::DeepHillOutput() {
    deepHill = false;
    deepHilluseWater = false;
}

void BotController::ResetPosition() {
    // The pose is given to the body as well as to the transform, so that the two agree on where
    // the rig stands.
    if (rb) {
        rb->MovePosition(startPosition);
        rb->MoveRotation(startRotation);
    }
    transform()->SetPositionAndRotation(startPosition, startRotation);
    // With both flags down the physics step returns early and can't overwrite the drag that
    // SettleRoutine sets below.
    init = false;
    startGame = false;
    if (bodyPaint) bodyPaint->ClearTexture();
    neutral = true;
    if (rb) StartRoutine(SettleRoutine());
    // Stops the mud effects and removes the added swamp drag, which would otherwise carry over
    // into the next race.
    SwampOutput();
    deepHill = false;
    deepHilluseWater = false;
    if (botSkin) botSkin->SetBodyDestroyerReset();
}

// Holds the rig still after a reset: huge drag for 2.5 seconds, then none, with a little angular
// drag. It uses the body unchecked, as ResetPosition starts it only when there is one. A race that
// begins sooner takes over the drag from its first step.
Routine BotController::SettleRoutine() {
    rb->drag = 20000;
    rb->angularDrag = 20000;
    rb->SetVelocity(Vector3::zero);
    co_await Wait::Seconds{2.5f};
    rb->drag = 0;
    rb->angularDrag = 0.05f;
}

void BotController::StopBreakingBody() {
    if (botSkin) botSkin->SetBodyDestroyerStopActivate();
}

void BotController::ActivateBodyDestroyableFinish() {
    if (botSkin) botSkin->SetBodyDestroyerFinishActivate();
}

// Answers with smoke alone; the push itself begins with PlayBoost.
void BotController::SetPowerPreBoost(float newBoostPower) {
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(newBoostPower);
}

void BotController::PlayBoost(float multiplierPower) {
    timerAddBoostPower = 0;
    // The multiplier adds to a fixed base, so 0 still pushes with 5000, 0.5 with 15000 and 1 with
    // 25000.
    boostPower = multiplierPower * 20000 + 5000;
    // Both timers go back to 0 before the sequence starts, so a new boost does not begin partway
    // through the curve.
    timerBoost = 0;
    StartRoutine(PlayerController::BoostSequence(*this));
}

void BotController::Pulse(float pulsePower) {
    timerPulse = 0;
    StartRoutine(PulseRoutine(pulsePower));
}

Routine BotController::PulseRoutine(float pulsePower) {
    // Twice as fast as the player's pulse, with twice the push.
    while (timerPulse < 1) {
        // At 2 per second the pulse lasts half a second. The timer moves before the curve is read,
        // so the last reading can lie slightly past 1.
        timerPulse += Time::deltaTime * 2;
        // With a pulsePower of 0.5 and a curve value of 1 the push is 100000 along x. A missing
        // body skips the push, but the timer still runs out and ends the loop.
        if (rb) rb->AddForce(Vector3(pulsePower * pulseCurve.Evaluate(timerPulse) * 200000, 0, 0));
        co_await Wait::Frames{1};
    }
}
