/*
 * Adds a gameplay transition, two roulette moves and a level widening to the shared rig.
 * PlayCameraGameplay sets asphaltMode and the two race view getters read it, so a later finish or
 * roulette move leaves from the view that gameplay was heading for. The methods choose end points,
 * rate and timer, and leave stopping and stepping to the base class.
 */
#include "camera/camera_soft_move.h"

namespace {
constexpr float kReturnGameplayRate = 0.75f;
constexpr float kGameplayRate = 0.5f;
constexpr float kRouletteRate = 0.75f;
constexpr float kRouletteReturnRate = 0.3f;
constexpr float kLevelOffset = 3.5f;
constexpr float kLevelFov = 70;
}  // namespace

CameraSoftMove::CameraSoftMove() : CameraRig(kReturnGameplayRate) {}

void CameraSoftMove::Describe(Fields<CameraSoftMove>& f) {
    f.Inherit<CameraRig>();
    f("softMove3", &CameraSoftMove::softMove3);
    f("softMove4", &CameraSoftMove::softMove4);
    f("asphaltOffsetPosition", &CameraSoftMove::asphaltOffsetPosition);
    f("asphaltTransformRotation", &CameraSoftMove::asphaltTransformRotation);
    f("rouletteOffsetPosition1", &CameraSoftMove::rouletteOffsetPosition1);
    f("rouletteTransformRotation1", &CameraSoftMove::rouletteTransformRotation1);
    f("rouletteOffsetPosition2", &CameraSoftMove::rouletteOffsetPosition2);
    f("rouletteTransformRotation2", &CameraSoftMove::rouletteTransformRotation2);
    f("asphaltMode", &CameraSoftMove::asphaltMode);
    f("rouletteAnimationTimer", &CameraSoftMove::rouletteAnimationTimer);
    f("rouletteReturnAnimationTimer", &CameraSoftMove::rouletteReturnAnimationTimer);
    f.Method("PlayCameraGameplay", &CameraSoftMove::PlayCameraGameplay);
    f.Method("PlayCameraFinishRoulette", &CameraSoftMove::PlayCameraFinishRoulette);
    f.Method("PlayCameraReturnRoulette", &CameraSoftMove::PlayCameraReturnRoulette);
    f.Method("AddLevelOffset", &CameraSoftMove::AddLevelOffset);
    f.Method("SubtractLevelOffset", &CameraSoftMove::SubtractLevelOffset);
}

void CameraSoftMove::PlayCameraGameplay(bool asphalt) {
    // Must precede the two getters, which read it; otherwise the move would aim at the previous
    // mode's view.
    asphaltMode = asphalt;
    Vector3 to = RaceViewPosition();
    Quaternion toRotation = RaceViewRotation();
    StartViewTransition(gameplayAnimationTimer, kGameplayRate, [this, to, toRotation](float timer) {
        // The timer itself is the blend factor, so the move is linear: at 0.5 per second it is
        // halfway after 1 s.
        Blend(mainMenuOffsetPosition, mainMenuTransformRotation, to, toRotation, timer, timer);
    });
}

void CameraSoftMove::PlayCameraFinishRoulette() {
    Vector3 race = RaceViewPosition();
    Quaternion raceRotation = RaceViewRotation();
    StartViewTransition(rouletteAnimationTimer, kRouletteRate, [this, race, raceRotation](float timer) {
        // Position follows softMove and rotation softMove3, both over the same 1 / 0.75 = 1.33 s.
        Blend(race, raceRotation, rouletteOffsetPosition1, rouletteTransformRotation1, softMove.Evaluate(timer),
              softMove3.Evaluate(timer));
    });
}

void CameraSoftMove::PlayCameraReturnRoulette() {
    // Starting it replaces the approach, which is what the roulette's spin asks for.
    StartViewTransition(rouletteReturnAnimationTimer, kRouletteReturnRate, [this](float timer) {
        // Blends from the first roulette view even if the approach was cut short; the follow
        // step's easing smooths the change of goal.
        Blend(rouletteOffsetPosition1, rouletteTransformRotation1, rouletteOffsetPosition2, rouletteTransformRotation2,
              softMove.Evaluate(timer), softMove4.Evaluate(timer));
    });
}

// Uses the bonus widening's timer and slot, so it replaces a bonus widening in progress.
void CameraSoftMove::AddLevelOffset() { StartWidening(addBonusAnimationTimer, 0, kLevelOffset, kDefaultFov, kLevelFov); }

void CameraSoftMove::SubtractLevelOffset() {
    // Starts from the values AddLevelOffset ends on, 3.5 and 70, so after a completed widening
    // nothing jumps.
    StartWidening(subtractBonusAnimationTimer, kLevelOffset, 0, kLevelFov, kDefaultFov);
}

Vector3 CameraSoftMove::RaceViewPosition() const {
    return asphaltMode ? asphaltOffsetPosition : gameplayOffsetPosition;
}

Quaternion CameraSoftMove::RaceViewRotation() const {
    return asphaltMode ? asphaltTransformRotation : gameplayTransformRotation;
}
