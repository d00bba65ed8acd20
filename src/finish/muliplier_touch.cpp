#include "finish/muliplier_touch.h"

#include "audio/engine_sound.h"
#include "finish/finish_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"
#include "vehicle/player_controller.h"

void MuliplierTouch::Describe(Fields<MuliplierTouch>& f) {
    f("arrow", &MuliplierTouch::arrow);
    f("arrowShadow", &MuliplierTouch::arrowShadow);
    f("finishUI", &MuliplierTouch::finishUI);
    f("playerController", &MuliplierTouch::playerController);
    f("engineSound", &MuliplierTouch::engineSound);
    f("power", &MuliplierTouch::power);
    f("powerFalingCurve", &MuliplierTouch::powerFalingCurve);
    f("hardPowerMultiplierCurve", &MuliplierTouch::hardPowerMultiplierCurve);
    f("hardPowerRotateCurve", &MuliplierTouch::hardPowerRotateCurve);
    f("boostFalingPowerCurve", &MuliplierTouch::boostFalingPowerCurve);
    f("tapButton", &MuliplierTouch::tapButton);
    f("newPower", &MuliplierTouch::newPower);
    f("speedFaling", &MuliplierTouch::speedFaling);
    f("rotate", &MuliplierTouch::rotate);
    f("addRotate", &MuliplierTouch::addRotate);
    f("timerAddRotate", &MuliplierTouch::timerAddRotate);
    f("init", &MuliplierTouch::init);
    f("currentTouchCount", &MuliplierTouch::currentTouchCount);
    f("touchCount", &MuliplierTouch::touchCount);
    f("timerForMiniGame", &MuliplierTouch::timerForMiniGame);
    f("timeForBump", &MuliplierTouch::timeForBump);
    f("timerGoToMaxPower", &MuliplierTouch::timerGoToMaxPower);
    f("timerFalingPower", &MuliplierTouch::timerFalingPower);
    f.Method("Init", &MuliplierTouch::Init);
    f.Method("Tap", &MuliplierTouch::Tap);
}

void MuliplierTouch::Start() {
    if (tapButton) tapButton->AddListener([this] { Tap(); });
}

void MuliplierTouch::Init() {
    init = true;
    currentTouchCount = 0;
    touchCount = Random::Range(kTouchCountMin, kTouchCountMax + 1);
    timerForMiniGame = kSeconds;
    timeForBump = kFirstBump;
    // Each game starts with the needle at rest, not where the last launch left it.
    newPower = 0;
    power = 0;
}

void MuliplierTouch::Tap() {
    if (currentTouchCount > touchCount) return;
    currentTouchCount += 1;
    newPower += kPowerPerTap;
}

void MuliplierTouch::Update() {
    if (!init) return;
    const float dt = Time::deltaTime;
    timerForMiniGame -= dt;
    timeForBump -= dt;
    if (timeForBump <= 0) {
        timeForBump = kBumpPeriod;
        Haptics::Selection();
    }
    newPower = Mathf::Clamp01(newPower - dt * powerFalingCurve.Evaluate(newPower) * speedFaling);
    power = power + (newPower - power) * std::min(1.0f, dt * 10);

    rotate = NeedleAngle(power);
    timerAddRotate += dt * 6;
    while (timerAddRotate >= 1) timerAddRotate -= 1;
    const float w = hardPowerRotateCurve.Evaluate(timerAddRotate);
    addRotate = 2 * w * hardPowerMultiplierCurve.Evaluate(power);
    for (Transform* t : {arrow, arrowShadow})
        if (t) t->SetLocalEulerAngles(Vector3(0, 0, rotate + addRotate));

    if (playerController) playerController->SetPowerPreBoost(power);
    SetEngineSound(engineSound, power);

    if (currentTouchCount > touchCount || timerForMiniGame <= 0) {
        init = false;
        if (playerController) playerController->PlayBoost(power);
        if (finishUI) finishUI->HideMultiplierWindow();
        StartRoutine(EngineSoundAfterLaunchOf(*this, power));
    }
}

void MuliplierTouch::SetEngineSound(GameObject* engineSound, float power, float pitch) {
    EngineSound* sound = engineSound ? engineSound->GetComponent<EngineSound>() : nullptr;
    if (!sound) return;
    sound->power = power;
    if (pitch >= 0) sound->masterPitch = pitch;
}
