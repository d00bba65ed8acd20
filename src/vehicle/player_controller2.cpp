#include "vehicle/player_controller2.h"

#include <string>

#include "core/game_controller.h"
#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/services/paint_brush.h"
#include "platform/services/paintable_texture.h"
#include "terrain/level_deep_system.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/player_skin.h"

namespace {

// Per biome id: the six material colours, then the dirt brushes' colour. This rig knows no lava biome.
struct BiomeColors {
    Color wheel, splashBig, splashChild, splashCollision, wheelSplash, mud, dirt;
};
constexpr BiomeColors kBiomeColors[] = {
    {{.226f, .165f, .095f, 1}, {.463f, .298f, .129f, .8f}, {.502f, .334f, .169f, .8f}, {.482f, .345f, .184f, .5f},
     {.425f, .283f, .114f, .8f}, {.226f, .164f, .076f, 1}, {.282f, .161f, .015f, 1}},
    {{.373f, .255f, .196f, 1}, {.877f, .528f, .186f, .8f}, {.868f, .528f, .192f, .8f}, {.802f, .482f, .11f, .5f},
     {.915f, .555f, .125f, .8f}, {.396f, .251f, .145f, 1}, {.481f, .298f, .148f, 1}},
    {{.161f, .145f, .131f, 1}, {.33f, .272f, .22f, .8f}, {.302f, .252f, .189f, .8f}, {.34f, .281f, .21f, .5f},
     {.34f, .259f, .178f, .8f}, {.142f, .126f, .111f, 1}, {.16f, .141f, .126f, 1}},
};
// Depth window (bottom, top) outside deep-hill zones and in any of them.
constexpr float kFirmBottom = -1.6f, kFirmTop = 0.4f;
constexpr float kDeepBottom = -5, kDeepTop = -3;
constexpr float kDeepWaterSplashLevel = -2.5f;

void SetColor(const std::shared_ptr<Material>& material, const Color& color) {
    if (material) material->color = color;
}

bool TouchesTag(const WheelHit& hit, const char* tag) { return hit.collider && hit.collider->CompareTag(tag); }

}  // namespace

void PlayerController2::Describe(Fields<PlayerController2>& f) {
    f("pushForwardWheelsHeight", &PlayerController2::pushForwardWheelsHeight);
    f("pushRearWheelsHeight", &PlayerController2::pushRearWheelsHeight);
    f("forwardWheelAddingVibration", &PlayerController2::forwardWheelAddingVibration);
    f("addingVibrationWithPower", &PlayerController2::addingVibrationWithPower);
    f("carBody", &PlayerController2::carBody);
    f("stickinessForDrag", &PlayerController2::stickinessForDrag);
    f("suspensionDistanceCurve", &PlayerController2::suspensionDistanceCurve);
    f("particleSpraySystem", &PlayerController2::particleSpraySystem);
    f("torqueCurveByPower", &PlayerController2::torqueCurveByPower);
    f("offroadPowerCurve", &PlayerController2::offroadPowerCurve);
    f("boostPowerCurve", &PlayerController2::boostPowerCurve);
    f("bodyPaint", &PlayerController2::bodyPaint);
    f("playerSkin", &PlayerController2::playerSkin);
    f("wheelMaterial", &PlayerController2::wheelMaterial);
    f("waterSplashBig", &PlayerController2::waterSplashBig);
    f("waterSplashChild", &PlayerController2::waterSplashChild);
    f("waterSplashCollision", &PlayerController2::waterSplashCollision);
    f("wheelSplash", &PlayerController2::wheelSplash);
    f("mudSplash", &PlayerController2::mudSplash);
    f("paintSphere1", &PlayerController2::paintSphere1);
    f("paintSphere2", &PlayerController2::paintSphere2);
    f("paintSphere3", &PlayerController2::paintSphere3);
    f("levelDeepSystem", &PlayerController2::levelDeepSystem);
    // Run-time state, readable by the driver and tests.
    f("boost", &PlayerController2::boost);
    f("init", &PlayerController2::init);
    f("startGame", &PlayerController2::startGame);
    f("maxTorque", &PlayerController2::maxTorque);
    f("power", &PlayerController2::power);
    f("persentDeepWheel", &PlayerController2::persentDeepWheel);
    f("dragCarCalculate", &PlayerController2::dragCarCalculate);
    f("boostPower", &PlayerController2::boostPower);
    f("fullStiffness", &PlayerController2::fullStiffness);
    f("offRoad", &PlayerController2::offRoad);
    f("isSwampState", &PlayerController2::isSwampState);
    f("addingDragSwamp", &PlayerController2::addingDragSwamp);
    f("neutral", &PlayerController2::neutral);
    f("deepHill", &PlayerController2::deepHill);
    f("deepHilluseWater", &PlayerController2::deepHilluseWater);
    f("updateBodyUpgradeable", &PlayerController2::updateBodyUpgradeable);
    f.Method("Init", &PlayerController2::Init);
    f.Method("StartGame", &PlayerController2::StartGame);
    f.Method("NeutralOff", &PlayerController2::NeutralOff);
    f.Method("StopGame", &PlayerController2::StopGame);
    f.Method("SetPower", &PlayerController2::SetPower);
    f.Method("PlayBoost", &PlayerController2::PlayBoost);
    f.Method("SetDrag", &PlayerController2::SetDrag);
    f.Method("ResetPosition", &PlayerController2::ResetPosition);
}

void PlayerController2::Start() {
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    if (playerSkin) {
        playerSkin->Init();
        playerSkin->SetBodySkin();
        playerSkin->SetWheelsSkin();
    }
}

void PlayerController2::Init(LevelDeepSystem* newLevelDeepSystem, int biomID) {
    levelDeepSystem = newLevelDeepSystem;
    std::vector<WheelCollider*> found = gameObject()->GetComponentsInChildren<WheelCollider>(true);
    if (found.size() != wheels.size()) {
        Log::Error("PlayerController2-Init-expected 4 wheels, found " + std::to_string(found.size()));
        return;
    }
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i] = found[i];
        Transform* wheel = wheels[i]->transform();
        Transform* visual = wheel->childCount() > 0 ? wheel->GetChild(0) : nullptr;
        if (!visual) {
            Log::Error("PlayerController2-Init-wheel '" + wheel->gameObject()->Path() + "' has no visual wheel");
            return;
        }
        wheelsObj[i] = visual->gameObject();
        Transform* mud = visual->childCount() > MudEffectChild ? visual->GetChild(MudEffectChild) : nullptr;
        wheelsMud[i] = mud ? mud->gameObject()->GetComponent<ParticleSystem>() : nullptr;
        wfc[i] = wheels[i]->forwardFriction;
    }
    SetColorByBiom(biomID);
    rb = GetComponent<Rigidbody>();
    maxTorque = 5000;
    if (levelDeepSystem) levelDeepSystem->SetRapidGrowth(false);
    init = rb != nullptr;
    if (!rb) Log::Error("PlayerController2-Init-the vehicle has no rigid body");
}

void PlayerController2::SetColorByBiom(int biomID) {
    if (biomID < 0 || biomID >= static_cast<int>(std::size(kBiomeColors))) return;
    const BiomeColors& c = kBiomeColors[biomID];
    SetColor(wheelMaterial, c.wheel);
    SetColor(waterSplashBig, c.splashBig);
    SetColor(waterSplashChild, c.splashChild);
    SetColor(waterSplashCollision, c.splashCollision);
    SetColor(wheelSplash, c.wheelSplash);
    SetColor(mudSplash, c.mud);
    for (PaintBrush* brush : {paintSphere1, paintSphere2, paintSphere3})
        if (brush) brush->color = c.dirt;
    if (mudSplash) mudSplash->texture = nullptr;
}

void PlayerController2::StartGame() {
    startGame = true;
    neutral = true;
}

void PlayerController2::NeutralOff() { neutral = false; }

void PlayerController2::StopGame() {
    startGame = false;
    if (rb) rb->drag = 1;
}

void PlayerController2::SetPower(float accelerationPower) {
    power = accelerationPower;
    if (levelDeepSystem) levelDeepSystem->MoveUp(power);
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(power);
    if (offRoad && rb) {
        float f = offroadPowerCurve.Evaluate(power) * 300000 * Time::deltaTime;
        rb->AddForce(Vector3(f, f, 0));
    }
}

void PlayerController2::SetPowerPreBoost(float newBoostPower) {
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(newBoostPower);
}

void PlayerController2::SetDrag() {
    if (rb) rb->drag = 0;
}

void PlayerController2::FixedUpdate() {
    if (!init) return;
    const float dt = Time::deltaTime;

    float bottom = deepHill ? kDeepBottom : kFirmBottom;
    float top = deepHill ? kDeepTop : kFirmTop;
    for (size_t i = 0; i < wheels.size(); ++i) {
        float y = wheelsObj[i]->transform()->position().y;
        persentDeepWheel[i] = Mathf::Clamp(100 * (y - bottom) / (top - bottom), 0.0f, 100.0f);
        wheels[i]->wheelDampingRate = persentDeepWheel[i] + 100;
    }

    float m = 0;
    for (float p : persentDeepWheel) m += p / 100 * 0.25f;
    dragCarCalculate = m;
    if (startGame) {
        float stickiness = stickinessForDrag.Evaluate(m);
        rb->drag = stickiness + addingDragSwamp;
        rb->angularDrag = Mathf::Clamp(stickiness, 0.05f, 100.0f);
    }

    for (size_t i = 0; i < wheels.size(); ++i) {
        float depth = 1 - persentDeepWheel[i] / 100;
        float stiffness = boost ? 1 : 1.25f - depth * power;
        wfc[i].stiffness = stiffness;
        wheels[i]->forwardFriction = wfc[i];
        fullStiffness[i] = stiffness;
    }

    offRoad = false;
    bool onDeep = false;
    for (WheelCollider* wheel : wheels) {
        WheelHit hit;
        if (!wheel->GetGroundHit(hit)) continue;
        if (TouchesTag(hit, "Hill") || TouchesTag(hit, "Tire")) offRoad = true;
        if (TouchesTag(hit, "Deep")) onDeep = true;
    }
    if (levelDeepSystem) levelDeepSystem->activate = onDeep;

    ApplySwampDrag(dt);
    if (boost) rb->AddForce(Vector3(boostPower * boostPowerCurve.Evaluate(timerAddBoostPower), 0, 0));
    rb->AddForce(Vector3(power * 10000, 0, 0));

    float travel = suspensionDistanceCurve.Evaluate(m);
    for (WheelCollider* wheel : wheels) wheel->suspensionDistance = travel;

    if (particleSpraySystem) {
        if (!deepHill) particleSpraySystem->SplashChange(wheels, wheelsObj, -0.6f, isSwampState);
        else if (deepHilluseWater) particleSpraySystem->SplashChange(wheels, wheelsObj, kDeepWaterSplashLevel, false);
    }

    MovePushPower(power);

    float torque = maxTorque * torqueCurveByPower.Evaluate(neutral ? 0 : power);
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i]->motorTorque = torque;
        Vector3 position;
        Quaternion rotation;
        wheels[i]->GetWorldPose(position, rotation);
        wheelsObj[i]->transform()->SetPositionAndRotation(position, rotation);
    }

    if (transform()->position().y < -1 && !deepHill) {
        GameController::victory = false;
        GlobalVariables::EndLevel();
    }
}

void PlayerController2::ApplySwampDrag(float dt) {
    if (!isSwampState) return;
    float m = dragCarCalculate;
    if (swampTimer < 2) {
        swampTimer += dt;
        if (swampTimer >= 2) {
            swampTimer = 2;
            for (int i : {2, 3})
                if (wheelsMud[i]) wheelsMud[i]->Play();
            addingDragSwamp = (1 - m) * 15;
        } else {
            addingDragSwamp = (1 - m) * 25;
        }
    } else {
        addingDragSwamp = Mathf::Lerp(addingDragSwamp, 0, dt * 0.1f);
    }
}

void PlayerController2::MovePushPower(float movePower) {
    float target = movePower;
    addingPower = 1;
    if (neutral) {
        target = Mathf::Clamp(movePower, 0.0f, 0.75f);
        addingPower = 5;
    }
    const float dt = Time::deltaTime;
    currentLerp = Mathf::Lerp(currentLerp, target, dt * 2.5f * addingPower);
    lerpForw = pushForwardWheelsHeight.Evaluate(currentLerp);
    lerpRear = pushRearWheelsHeight.Evaluate(currentLerp);
    timerForAddingVibration += dt * 4;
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

void PlayerController2::SwampInput() {
    isSwampState = true;
    swampTimer = 0;
    for (int i : {0, 1})
        if (wheelsMud[i]) wheelsMud[i]->Play();
}

void PlayerController2::SwampOutput() {
    isSwampState = false;
    addingDragSwamp = 0;
    for (ParticleSystem* mud : wheelsMud)
        if (mud) mud->Stop();
}

void PlayerController2::DeepHillInput(bool useWater) {
    deepHill = true;
    deepHilluseWater = useWater;
}

void PlayerController2::DeepHillOutput() {
    deepHill = false;
    deepHilluseWater = false;
}

void PlayerController2::PlayBoost(float multiplierPower) {
    int a = 0;
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(1, GlobalVariables::currentSkinGroupEngine);
    int engine = GlobalVariables::currentSkinEngine;
    if (levels && engine >= 0 && engine < static_cast<int>(levels->size())) a = (*levels)[static_cast<size_t>(engine)];
    timerAddBoostPower = 0;
    boostPower = (static_cast<float>(a) / 7.5f + 1) * multiplierPower * 20000 + 5000;
    timerBoost = 0;
    StartRoutine(BoostRoutine());
}

Routine PlayerController2::BoostRoutine() {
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

void PlayerController2::ResetPosition() {
    if (rb) {
        rb->MovePosition(startPosition);
        rb->MoveRotation(startRotation);
    }
    transform()->SetPositionAndRotation(startPosition, startRotation);
    init = false;
    startGame = false;
    if (bodyPaint) bodyPaint->ClearTexture();
    neutral = true;
    StartRoutine(SettleRoutine());
    SwampOutput();
    deepHill = false;
    deepHilluseWater = false;
    if (playerSkin) playerSkin->SetBodyDestroyerReset();
    OnOffDirtWithWheels(true);
}

Routine PlayerController2::SettleRoutine() {
    if (rb) rb->SetVelocity(Vector3::zero);
    co_await Wait::Seconds{2.5f};
    if (rb) {
        rb->drag = 0;
        rb->angularDrag = 0.05f;
    }
}

void PlayerController2::ResetDeep() {
    if (levelDeepSystem) levelDeepSystem->ResetDeep();
}

void PlayerController2::OnOffDirtWithWheels(bool active) {
    if (particleSpraySystem) particleSpraySystem->OnOffDirtWithWheels(active);
}

void PlayerController2::StopBreakingBody() {
    if (playerSkin) playerSkin->SetBodyDestroyerStopActivate();
}

void PlayerController2::ActivateBodyDestroyableFinish() {
    if (playerSkin) playerSkin->SetBodyDestroyerFinishActivate();
}

void PlayerController2::LateUpdate() {
    if (!updateBodyUpgradeable) return;
    updateBodyUpgradeable = false;
    if (playerSkin) playerSkin->UpdateUpgradeable();
}
