#pragma once
// The roulette's launch: the engine revs by itself while the player is asked for one tap (at most
// 30 seconds), then the car is launched at full power onto the roulette and the camera follows it.
// On the roulette window of the finish screen in the main scene; the finish screen arms it with Init
// after every won roulette level, and it lives for the whole run.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"

template <class T>
class Fields;
class Button;
class CameraSoftMove;
class FinishUI;
class PlayerController;

class TouchToGo : public Component {
public:
    FinishUI* finishUI = nullptr;
    PlayerController* playerController = nullptr;
    GameObject* engineSound = nullptr;  // EngineSound of the player's car
    CameraSoftMove* cameraSoftMove = nullptr;
    float power = 0;
    Curve powerFalingCurve;
    // Kept with the needle game's fields; the roulette has no needle to drive.
    Curve hardPowerMultiplierCurve;
    Curve hardPowerRotateCurve;
    Curve boostFalingPowerCurve;
    Button* tapButton = nullptr;
    float newPower = 0;
    float speedFaling = 3;
    float rotate = 0;
    float addRotate = 0;
    float timerAddRotate = 0;
    bool init = false;
    int32_t currentTouchCount = 0;
    int32_t touchCount = 0;
    float timerForMiniGame = 0;
    float timeForBump = 0;
    float timerGoToMaxPower = 0;
    float timerFalingPower = 0;

    static constexpr float kSeconds = 30;
    static constexpr float kMaxRevPower = 0.7f;

    static void Describe(Fields<TouchToGo>& f);

    void Start() override;
    void Update() override;

    void Init();
    void Tap();
};
