#pragma once
// The drag race's gearbox throttle: the engine revs up by itself, a plus and a minus button shift,
// an up-shift pushes the car by the revs at that moment, and each gear caps the car's speed. Drives
// the vehicle, a rev needle, the engine sound, the driving hints and the haptics every frame. Sits on
// the drag race's interface, which the race controller shows only for that bonus level; lives for
// the whole run, started and stopped by the race controller.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/scene/field_registry.h"
#include "platform/services/haptics.h"

class Button;
class EngineSound;
class PlayerController;
class Text;

class AcceleratorGear : public Component {
public:
    static inline int systemVolume = 1;
    Button* buttonPlus = nullptr;
    Button* buttonMinus = nullptr;
    Text* textGear = nullptr;
    Curve curveGear;
    PlayerController* playerController = nullptr;
    std::vector<std::string> AHAP;
    std::vector<HapticRumble> rumbleWaveform;
    EngineSound* engineSound = nullptr;  // the player's engine sound; its power follows the revs
    Transform* arrow = nullptr;
    Transform* arrowShadow = nullptr;
    Curve hardPowerMultiplierCurve;
    Curve hardPowerRotateCurve;
    int gear = 0;
    bool isPlayingGame = false;
    float power = 0;
    float powerByCar = 0;
    bool setHaptic = false;
    float timerHaptic = 0;
    float rotate = 0;
    float addRotate = 0;
    float timerAddRotate = 0;
    float timerStart = 0;
    bool gate = false;
    bool gateWait = false;
    float timerWait = 0;
    float maxLimitSpeed = 0;
    float grow = 0;

    static constexpr int kTopGear = 6;
    // The car's speed limit (world X velocity) by gear, neutral first.
    static constexpr float kSpeedLimitByGear[kTopGear + 1] = {0, 5, 10, 15, 20, 25, 30};
    static constexpr float kStartSpeedLimit = 10;
    static constexpr float kSecondsToFirstShift = 4;
    static constexpr float kShiftPause = 0.25f;
    static constexpr float kRevRisePerSecond = 0.33f;
    static constexpr float kRevJumpOnDownShift = 0.8f;
    // Share of the car's power lost per frame in neutral.
    static constexpr float kNeutralDecay = 0.035f;

    static void Describe(Fields<AcceleratorGear>& f);

    virtual void StartGame();
    virtual void StopGame();
    void ButtonPlus();
    void ButtonMinus();
    // The gear as the display shows it: "N" for neutral.
    static std::string GearText(int gear);

    // After the finger throttle, which shares the race screen and hands the vehicle its power every
    // frame too: on the drag race the gearbox's word must be the last.
    int ExecutionOrder() const override { return 10; }

    void Start() override;
    void Update() override;

private:
    void ShowGear();
    void SetRotate();
    void UpdateHaptics();
    void PlayHaptic(int id);
};
