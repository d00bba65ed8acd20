#include "finish/touch_to_go.h"

#include <algorithm>

#include "camera/camera_soft_move.h"
#include "finish/finish_ui.h"
#include "finish/muliplier_touch.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"
#include "vehicle/player_controller.h"

void TouchToGo::Describe(Fields<TouchToGo>& f) {
    f("finishUI", &TouchToGo::finishUI);
    f("playerController", &TouchToGo::playerController);
    f("engineSound", &TouchToGo::engineSound);
    f("cameraSoftMove", &TouchToGo::cameraSoftMove);
    f("power", &TouchToGo::power);
    f("powerFalingCurve", &TouchToGo::powerFalingCurve);
    f("hardPowerMultiplierCurve", &TouchToGo::hardPowerMultiplierCurve);
    f("hardPowerRotateCurve", &TouchToGo::hardPowerRotateCurve);
    f("boostFalingPowerCurve", &TouchToGo::boostFalingPowerCurve);
    f("tapButton", &TouchToGo::tapButton);
    f("newPower", &TouchToGo::newPower);
    f("speedFaling", &TouchToGo::speedFaling);
    f("rotate", &TouchToGo::rotate);
    f("addRotate", &TouchToGo::addRotate);
    f("timerAddRotate", &TouchToGo::timerAddRotate);
    f("init", &TouchToGo::init);
    f("currentTouchCount", &TouchToGo::currentTouchCount);
    f("touchCount", &TouchToGo::touchCount);
    f("timerForMiniGame", &TouchToGo::timerForMiniGame);
    f("timeForBump", &TouchToGo::timeForBump);
    f("timerGoToMaxPower", &TouchToGo::timerGoToMaxPower);
    f("timerFalingPower", &TouchToGo::timerFalingPower);
    f.Method("Init", &TouchToGo::Init);
    f.Method("Tap", &TouchToGo::Tap);
}

void TouchToGo::Start() {
    if (tapButton) tapButton->AddListener([this] { Tap(); });
}

void TouchToGo::Init() {
    init = true;
    currentTouchCount = 0;
    touchCount = 1;
    timerForMiniGame = kSeconds;
    timeForBump = MuliplierTouch::kFirstBump;
    // The engine revs up from idle each time, not from the last launch's full power.
    newPower = 0;
    power = 0;
}

void TouchToGo::Tap() {
    if (currentTouchCount <= touchCount) currentTouchCount += 1;
}

void TouchToGo::Update() {
    if (!init) return;
    const float dt = Time::deltaTime;
    timerForMiniGame -= dt;
    timeForBump -= dt;
    if (timeForBump <= 0) {
        timeForBump = MuliplierTouch::kBumpPeriod;
        Haptics::Selection();
    }
    newPower = std::clamp(newPower + dt * powerFalingCurve.Evaluate(newPower) * speedFaling, 0.0f, kMaxRevPower);
    power = power + (newPower - power) * std::min(1.0f, dt * 10);
    if (playerController) playerController->SetPowerPreBoost(power);
    MuliplierTouch::SetEngineSound(engineSound, power);

    if (currentTouchCount >= touchCount || timerForMiniGame <= 0) {
        init = false;
        power = 1;
        if (playerController) playerController->PlayBoost(1);
        if (finishUI) finishUI->HideRouletteWindow();
        if (cameraSoftMove) cameraSoftMove->PlayCameraReturnRoulette();
        StartRoutine(EngineSoundAfterLaunchOf(*this, 1.0f));
    }
}
