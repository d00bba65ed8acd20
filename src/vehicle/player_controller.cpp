#include "vehicle/player_controller.h"

#include <string>

#include "core/game_controller.h"
#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"
#include "platform/services/paint_brush.h"
#include "platform/services/paintable_texture.h"
#include "platform/ui/animation.h"
#include "terrain/level_deep_system.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/player_skin.h"
#include "vehicle/wheels_morph.h"

namespace {

const bool kResetRegistered = Statics::Register(&PlayerController::ResetStatics);

// Per biome id: the six material colours, then the dirt brushes' colour.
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
    {{.114f, .098f, .098f, 1}, {.217f, .175f, .175f, .8f}, {.33f, .21f, .21f, .8f}, {.368f, .196f, .196f, .5f},
     {.339f, .176f, .174f, .8f}, {1, .7783f, .7783f, 1}, {.094f, .08f, .08f, 1}},
};
constexpr int kLavaBiome = 3;
// The visual wheel's child that carries its mud effect on this rig.
constexpr int kMudEffectChild = 4;

void SetColor(const std::shared_ptr<Material>& material, const Color& color) {
    if (material) material->color = color;
}

bool TouchesTag(const WheelHit& hit, const char* tag) { return hit.collider && hit.collider->CompareTag(tag); }

}  // namespace

void PlayerController::ResetStatics() {
    positionX = 0;
    isGrounded = false;
}

void PlayerController::Describe(Fields<PlayerController>& f) {
    f("pushForwardWheelsHeight", &PlayerController::pushForwardWheelsHeight);
    f("pushRearWheelsHeight", &PlayerController::pushRearWheelsHeight);
    f("forwardWheelAddingVibration", &PlayerController::forwardWheelAddingVibration);
    f("addingVibrationWithPower", &PlayerController::addingVibrationWithPower);
    f("carBody", &PlayerController::carBody);
    f("stickinessForDrag", &PlayerController::stickinessForDrag);
    f("suspensionDistanceCurve", &PlayerController::suspensionDistanceCurve);
    f("particleSpraySystem", &PlayerController::particleSpraySystem);
    f("torqueCurveByPower", &PlayerController::torqueCurveByPower);
    f("offroadPowerCurve", &PlayerController::offroadPowerCurve);
    f("boostPowerCurve", &PlayerController::boostPowerCurve);
    f("bodyPaint", &PlayerController::bodyPaint);
    f("playerSkin", &PlayerController::playerSkin);
    f("wheelMaterial", &PlayerController::wheelMaterial);
    f("waterSplashBig", &PlayerController::waterSplashBig);
    f("waterSplashChild", &PlayerController::waterSplashChild);
    f("waterSplashCollision", &PlayerController::waterSplashCollision);
    f("wheelSplash", &PlayerController::wheelSplash);
    f("mudSplash", &PlayerController::mudSplash);
    f("mudLavaTexture", &PlayerController::mudLavaTexture);
    f("paintSphere1", &PlayerController::paintSphere1);
    f("paintSphere2", &PlayerController::paintSphere2);
    f("paintSphere3", &PlayerController::paintSphere3);
    f("pulseCurve", &PlayerController::pulseCurve);
    f("refreshButton", &PlayerController::refreshButton);
    f("maxSpeed", &PlayerController::maxSpeed);
    f("levelDeepSystem", &PlayerController::levelDeepSystem);
    // Run-time state, readable by the driver and tests.
    f("boost", &PlayerController::boost);
    f("init", &PlayerController::init);
    f("startGame", &PlayerController::startGame);
    f("maxTorque", &PlayerController::maxTorque);
    f("power", &PlayerController::power);
    f("persentDeepWheel", &PlayerController::persentDeepWheel);
    f("dragCarCalculate", &PlayerController::dragCarCalculate);
    f("boostPower", &PlayerController::boostPower);
    f("fullStiffness", &PlayerController::fullStiffness);
    f("offRoad", &PlayerController::offRoad);
    f("isSwampState", &PlayerController::isSwampState);
    f("swampTimer", &PlayerController::swampTimer);
    f("addingDragSwamp", &PlayerController::addingDragSwamp);
    f("neutral", &PlayerController::neutral);
    f("levelIsAsphalt", &PlayerController::levelIsAsphalt);
    f("levelIsFreeMove", &PlayerController::levelIsFreeMove);
    f("deepHill", &PlayerController::deepHill);
    f("deepHilluseWater", &PlayerController::deepHilluseWater);
    f("waterLevel", &PlayerController::waterLevel);
    f.Static("positionX", &PlayerController::positionX);
    f.Static("isGrounded", &PlayerController::isGrounded);
    f("move", &PlayerController::move);
    f("rotateWheelRule", &PlayerController::rotateWheelRule);
    f("timerStuck", &PlayerController::timerStuck);
    f("updateBodyUpgradeable", &PlayerController::updateBodyUpgradeable);
    f("timerIsGround", &PlayerController::timerIsGround);
    f.Method("Init", &PlayerController::Init);
    f.Method("StartGame", &PlayerController::StartGame);
    f.Method("NeutralOff", &PlayerController::NeutralOff);
    f.Method("StopGame", &PlayerController::StopGame);
    f.Method("DontMove", &PlayerController::DontMove);
    f.Method("SetPower", &PlayerController::SetPower);
    f.Method("PlayBoost", &PlayerController::PlayBoost);
    f.Method("Pulse", &PlayerController::Pulse);
    f.Method("SetDrag", &PlayerController::SetDrag);
    f.Method("SetAsphaltLevelParameter", &PlayerController::SetAsphaltLevelParameter);
    f.Method("SetFreeLevelParameter", &PlayerController::SetFreeLevelParameter);
    f.Method("ResetPosition", &PlayerController::ResetPosition);
    f.Method("ResetDeep", &PlayerController::ResetDeep);
}

void PlayerController::Start() {
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    wheelsMorph = GetComponent<WheelsMorph>();
    if (playerSkin) {
        playerSkin->Init();
        playerSkin->SetBodySkin();
        playerSkin->SetWheelsSkin();
    }
}

void PlayerController::Init(LevelDeepSystem* newLevelDeepSystem, int biomID) {
    levelDeepSystem = newLevelDeepSystem;
    if (!CollectWheels(gameObject(), kMudEffectChild, wheels, wheelsObj, wheelsMud, wfc, "PlayerController")) return;
    SetColorByBiom(biomID);
    rb = GetComponent<Rigidbody>();
    maxTorque = 5000;
    if (levelDeepSystem) levelDeepSystem->SetRapidGrowth(false);
    init = rb != nullptr;
    if (!rb) Log::Error("PlayerController-Init-the vehicle has no rigid body");
}

float PlayerController::WheelHeightPercent(float wheelY, float bottom, float top) {
    return Mathf::Clamp(100 * (wheelY - bottom) / (top - bottom), 0.0f, 100.0f);
}

float PlayerController::ForwardStiffness(float persentDeep, float power, bool boost) {
    if (boost) return 1;
    float depth = 1 - persentDeep / 100;
    return 1.25f - depth * power;
}

bool PlayerController::ReadSurface(const std::array<WheelCollider*, 4>& wheels, bool& offRoad) {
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

const Color* PlayerController::DirtColor(int biomID) {
    if (biomID < 0 || biomID >= static_cast<int>(std::size(kBiomeColors))) return nullptr;
    return &kBiomeColors[biomID].dirt;
}

bool PlayerController::CollectWheels(GameObject* rig, int mudChild, std::array<WheelCollider*, 4>& wheels,
                                     std::array<GameObject*, 4>& wheelsObj, std::array<ParticleSystem*, 4>& wheelsMud,
                                     std::array<WheelFrictionCurve, 4>& wfc, const char* who) {
    std::vector<WheelCollider*> found = rig->GetComponentsInChildren<WheelCollider>(true);
    if (found.size() != wheels.size()) {
        Log::Error(std::string(who) + "-Init-expected 4 wheels, found " + std::to_string(found.size()));
        return false;
    }
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i] = found[i];
        Transform* wheel = wheels[i]->transform();
        Transform* visual = wheel->childCount() > 0 ? wheel->GetChild(0) : nullptr;
        if (!visual) {
            Log::Error(std::string(who) + "-Init-wheel '" + wheel->gameObject()->Path() + "' has no visual wheel");
            return false;
        }
        wheelsObj[i] = visual->gameObject();
        Transform* mud = visual->childCount() > mudChild ? visual->GetChild(mudChild) : nullptr;
        wheelsMud[i] = mud ? mud->gameObject()->GetComponent<ParticleSystem>() : nullptr;
        wfc[i] = wheels[i]->forwardFriction;
    }
    return true;
}

void PlayerController::DriveWheels(const std::array<WheelCollider*, 4>& wheels, const std::array<GameObject*, 4>& wheelsObj,
                                   float torque) {
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i]->motorTorque = torque;
        Vector3 position;
        Quaternion rotation;
        wheels[i]->GetWorldPose(position, rotation);
        wheelsObj[i]->transform()->SetPositionAndRotation(position, rotation);
    }
}

void PlayerController::SetColorByBiom(int biomID) {
    if (biomID >= 0 && biomID < static_cast<int>(std::size(kBiomeColors))) {
        const BiomeColors& c = kBiomeColors[biomID];
        SetColor(wheelMaterial, c.wheel);
        SetColor(waterSplashBig, c.splashBig);
        SetColor(waterSplashChild, c.splashChild);
        SetColor(waterSplashCollision, c.splashCollision);
        SetColor(wheelSplash, c.wheelSplash);
        SetColor(mudSplash, c.mud);
        for (PaintBrush* brush : {paintSphere1, paintSphere2, paintSphere3})
            if (brush) brush->color = c.dirt;
        if (mudSplash) mudSplash->texture = biomID == kLavaBiome ? mudLavaTexture : nullptr;
    }
    if (wheelsMorph) wheelsMorph->SetWheelMaterial(wheelMaterial);
}

void PlayerController::StartGame() {
    startGame = true;
    neutral = true;
    isGrounded = true;
    move = true;
    rotateWheelRule = 0;
    timerIsGround = 0;
}

void PlayerController::NeutralOff() { neutral = false; }

void PlayerController::StopGame() {
    startGame = false;
    if (rb) rb->drag = levelIsAsphalt ? 2 : 1;
    levelIsAsphalt = false;
    levelIsFreeMove = false;
    rotateWheelRule = 0;
    timerStuck = 0;
}

void PlayerController::DontMove() { move = false; }

void PlayerController::SetPower(float accelerationPower, float maxSpeedLemit) {
    power = accelerationPower;
    maxSpeed = maxSpeedLemit;
    if (levelDeepSystem) levelDeepSystem->MoveUp(power);
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(power);
    if (offRoad && rb) {
        float f = offroadPowerCurve.Evaluate(power) * 300000 * Time::deltaTime;
        rb->AddForce(Vector3(f, f, 0));
    }
}

void PlayerController::SetPowerPreBoost(float newBoostPower) {
    if (carBody && particleSpraySystem) particleSpraySystem->PlaySmokeEffect(newBoostPower);
}

void PlayerController::SetRuleAngle(float angleRule) { rotateWheelRule = angleRule; }

void PlayerController::SetDrag() {
    if (rb) rb->drag = 0;
}

void PlayerController::SetAsphaltLevelParameter(bool isAsphalt) { levelIsAsphalt = isAsphalt; }

void PlayerController::SetFreeLevelParameter(bool isFree) { levelIsFreeMove = isFree; }

void PlayerController::FixedUpdate() {
    const float dt = Time::deltaTime;
    positionX = transform()->position().x;
    if (!init || !move) return;

    float bottom = FirmWindowBottom, top = FirmWindowTop;
    if (deepHill) {
        bool waterWindow = deepHilluseWater && !levelIsAsphalt;
        bottom = waterWindow ? WaterWindowBottom : DeepWindowBottom;
        top = waterWindow ? WaterWindowTop : DeepWindowTop;
    }
    for (size_t i = 0; i < wheels.size(); ++i) {
        persentDeepWheel[i] = WheelHeightPercent(wheelsObj[i]->transform()->position().y, bottom, top);
        wheels[i]->wheelDampingRate = persentDeepWheel[i] + 100;
    }

    if (levelIsAsphalt) CheckAsphaltGround();
    else ProbeGround(dt);
    if (levelIsFreeMove) CheckStuck();

    float m = 0;
    for (float p : persentDeepWheel) m += p / 100 * 0.25f;
    dragCarCalculate = m;
    if (startGame) {
        float stickiness = stickinessForDrag.Evaluate(m);
        rb->drag = stickiness + addingDragSwamp;
        rb->angularDrag = Mathf::Clamp(stickiness, 0.05f, 100.0f);
    }

    for (size_t i = 0; i < wheels.size(); ++i) {
        float stiffness = ForwardStiffness(persentDeepWheel[i], power, boost);
        wfc[i].stiffness = stiffness;
        wheels[i]->forwardFriction = wfc[i];
        fullStiffness[i] = stiffness;
    }

    bool onDeep = ReadSurface(wheels, offRoad);
    if (levelDeepSystem) levelDeepSystem->activate = onDeep;

    ApplySwampDrag(dt);
    if (boost) rb->AddForce(Vector3(boostPower * boostPowerCurve.Evaluate(timerAddBoostPower), 0, 0));
    if (levelIsAsphalt) rb->AddForce(transform()->forward().normalized() * (power * 10000));

    float travel = suspensionDistanceCurve.Evaluate(m);
    for (WheelCollider* wheel : wheels) wheel->suspensionDistance = travel;

    Vector3 v = rb->velocity();
    if (v.x > maxSpeed) {
        v.x = Mathf::Lerp(v.x, maxSpeed, 0.05f);
        rb->SetVelocity(v);
    }

    if (particleSpraySystem) {
        if (!deepHill) particleSpraySystem->SplashChange(wheels, wheelsObj, -0.6f, isSwampState);
        else if (deepHilluseWater) particleSpraySystem->SplashChange(wheels, wheelsObj, waterLevel, false);
    }

    MovePushPower(power);

    wheels[0]->steerAngle = rotateWheelRule;
    wheels[1]->steerAngle = rotateWheelRule;
    DriveWheels(wheels, wheelsObj, maxTorque * torqueCurveByPower.Evaluate(neutral ? 0 : power));

    if (transform()->position().y < -1 && !deepHill) LoseRace();
}

void PlayerController::CheckAsphaltGround() {
    if (isGrounded && rb->velocity().magnitude() < 2) {
        int airborne = 0;
        for (WheelCollider* wheel : wheels)
            if (!wheel->isGrounded()) ++airborne;
        int turned = transform()->forward().normalized().x < 0.5f ? 2 : 0;
        if (airborne + turned >= 2) {
            if (particleSpraySystem) particleSpraySystem->OnOffDirtWithWheels(false);
            PlayRefresh("RestoreCarPlay");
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

void PlayerController::ApplySwampDrag(float dt) {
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

void PlayerController::MovePushPower(float movePower) { PushAndShake(*this, movePower, Time::deltaTime); }

void PlayerController::PlayRefresh(const char* clip) {
    // Playing the clip that already runs must not rewind it.
    if (refreshButton && !refreshButton->IsPlaying(clip)) refreshButton->Play(clip);
}

void PlayerController::LoseRace() {
    GameController::victory = false;
    GlobalVariables::EndLevel();
}

void PlayerController::SwampInput(bool isLava) {
    isSwampState = true;
    swampTimer = 0;
    for (int i : {0, 1})
        if (wheelsMud[i]) wheelsMud[i]->Play();
    if (isLava && wheelsMorph) wheelsMorph->Play();
}

void PlayerController::SwampOutput() {
    isSwampState = false;
    addingDragSwamp = 0;
    for (ParticleSystem* mud : wheelsMud)
        if (mud) mud->Stop();
    if (wheelsMorph) wheelsMorph->Stop();
}

void PlayerController::DeepHillInput(bool useWater, float newWaterLevel) {
    deepHill = true;
    deepHilluseWater = useWater;
    waterLevel = newWaterLevel;
}

void PlayerController::DeepHillOutput() {
    deepHill = false;
    deepHilluseWater = false;
}

void PlayerController::PlayBoost(float multiplierPower) {
    int a = 0;
    SettingShopCustomize::UpgradeLevels* levels = SettingShopCustomize::UpgradeLevelsOf(1, GlobalVariables::currentSkinGroupEngine);
    int engine = GlobalVariables::currentSkinEngine;
    if (levels && engine >= 0 && engine < static_cast<int>(levels->size())) a = (*levels)[static_cast<size_t>(engine)];
    timerAddBoostPower = 0;
    boostPower = (static_cast<float>(a) / 7.5f + 1) * multiplierPower * 20000 + 5000;
    timerBoost = 0;
    StartRoutine(BoostRoutine());
}

Routine PlayerController::BoostRoutine() { return BoostSequence(*this); }

void PlayerController::Pulse(float pulsePower) {
    timerPulse = 0;
    StartRoutine(PulseRoutine(pulsePower));
}

Routine PlayerController::PulseRoutine(float pulsePower) {
    while (timerPulse < 1) {
        timerPulse += Time::deltaTime;
        if (rb) rb->AddForce(Vector3(pulsePower * pulseCurve.Evaluate(timerPulse) * 100000, 0, 0));
        co_await Wait::Frames{1};
    }
}

void PlayerController::ResetPosition() {
    if (rb) {
        rb->MovePosition(startPosition);
        rb->MoveRotation(startRotation);
    }
    transform()->SetPositionAndRotation(startPosition, startRotation);
    init = false;
    startGame = false;
    if (bodyPaint) bodyPaint->ClearTexture();
    if (playerSkin) playerSkin->SetWheelsSkin();
    neutral = true;
    StartRoutine(SettleRoutine());
    SwampOutput();
    deepHill = false;
    deepHilluseWater = false;
    if (playerSkin) playerSkin->SetBodyDestroyerReset();
    OnOffDirtWithWheels(true);
}

Routine PlayerController::SettleRoutine() {
    if (rb) rb->SetVelocity(Vector3::zero);
    co_await Wait::Seconds{2.5f};
    if (rb) {
        rb->drag = 0;
        rb->angularDrag = 0.05f;
    }
}

void PlayerController::ResetDeep() {
    if (levelDeepSystem) levelDeepSystem->ResetDeep();
}

void PlayerController::OnOffDirtWithWheels(bool active) {
    if (particleSpraySystem) particleSpraySystem->OnOffDirtWithWheels(active);
}

void PlayerController::StopBreakingBody() {
    if (playerSkin) playerSkin->SetBodyDestroyerStopActivate();
}

void PlayerController::ActivateBodyDestroyableFinish() {
    if (playerSkin) playerSkin->SetBodyDestroyerFinishActivate();
}

void PlayerController::LateUpdate() {
    if (!updateBodyUpgradeable) return;
    updateBodyUpgradeable = false;
    if (playerSkin) playerSkin->UpdateUpgradeable();
}
