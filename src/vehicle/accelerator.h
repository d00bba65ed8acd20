#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/services/haptics.h"

template <class T>
class Fields;
class EngineSound;
class Image;
class PlayerController;
class RectTransform;
class SystemHelp;
class Tachometer;

// The one-finger throttle: a finger put anywhere and slid up or down (or, in steering mode,
// sideways) becomes the power 0..1 handed every frame to the vehicle, the tachometer and the
// driving hints, with a pedal image under the finger and a haptic pulse by power band. Lives on
// the race HUD for the whole run; the race controller starts and stops it.
class Accelerator : public Component {
public:
    float maximumOffsetInchDistance = 0.75f;
    RectTransform* canvasRT = nullptr;
    Curve showPedalAnimationCurve;
    static inline int systemVolume = 1;  // 0 while an ad holds the game: the haptics stay quiet
    PlayerController* playerController = nullptr;
    Tachometer* tachometer = nullptr;
    SystemHelp* systemHelp = nullptr;
    GameObject* pedal = nullptr;
    std::vector<std::string> AHAP;
    std::vector<HapticRumble> rumbleWaveform;
    EngineSound* engineSound = nullptr;  // the player's engine sound; its power follows the pedal
    bool isPlayingGame = false;
    float startTouchPosition = 0;
    float currentTouchPosition = 0;
    float distance = 0;
    float newPower = 0;
    float power = 0;
    bool showingPedal = false;
    float showingPedalTimer = 0;
    float pedalAlpha = 0;
    Image* pedalImage = nullptr;
    bool setHaptic = false;
    float timerHaptic = 0;
    bool controllerSlide = true;
    bool controllerRule = false;
    bool ruleController = false;
    float startTouchPositionX = 0;
    float powerByRule = 0;
    float ruleAngle = 0;
    float previousRuleAngle = 0;

    // A screen that reports no dpi is taken as this.
    static constexpr float kFallbackDpi = 160;
    // Each press of the right or left arrow opens or closes the pedal by this much.
    static constexpr float kKeyStep = 0.1f;

    static void Describe(Fields<Accelerator>& f);
    // Has systemVolume follow the ad mediator's pauses for the rest of the process (once).
    static void FollowAdPauses();

    void StartGame(bool ruleControllerIsTrue);
    void StopGame();
    float GetPower() const { return power; }

    // The haptic id and the pause before the next pulse for a power value.
    struct HapticBand {
        int id;
        float pause;
    };
    static HapticBand HapticBandFor(float power);
    // Plays haptic `id` from a throttle's patterns and rumbles, unless the system volume is off.
    static void PlayHaptic(const std::vector<std::string>& patterns, const std::vector<HapticRumble>& rumbles,
                           int systemVolume, int id);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void UpdateSlide();
    void UpdateRule();
    // Space or Up hold the pedal open, the side arrows step it, Down closes it, a pad's right
    // trigger presses it; none of them while a finger holds the pedal.
    void UpdateKeys();
    void PlacePedal(float pointerX, float pointerY);
    // The pedal's place when no finger holds it: low on the right, beside the car's side of the
    // race view and above the ad banner, as fractions of the screen (y up).
    void PlacePedalAtRest();
    static constexpr float kRestX = 0.82f, kRestY = 0.2f;
    void HandOnPower();
    void FadePedal();
    void UpdateHaptics();
    void PlayHaptic(int id);
    void SetEngineSoundPower();
    static float ScreenDpi();

    float keyPower_ = 0;
    bool keysHold_ = false;
};
