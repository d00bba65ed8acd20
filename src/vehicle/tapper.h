#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/signal.h"
#include "platform/scene/field_registry.h"

class Animation;
class BlockPoints;
class Boost;
class CanvasGroup;
class Image;
class LevelBlockChain;
class PlayerController;
class PointMove;
class Transform;

// The tap-zone boost game: launches markers around a ring on a schedule of difficulty blocks
// chained per level, and judges each tap against the zone on the ring's far side: a marker in the
// zone is a step of the boost counter, anything else a miss that empties it. The first game ever
// played opens with a three-tap tutorial. Sits on the root of the boost game's template in the
// level scenes that have one; StartGame and StopGame come from the scene's own control.
class Tapper : public Component {
public:
    bool boostTime = false;
    float speedTutorialFactor = 1;
    int32_t min = 180;
    int32_t max = 180;
    PlayerController* playerController = nullptr;  // the game only knows the car; it never drives it
    Boost* boost = nullptr;
    Image* tapZone = nullptr;
    Curve tapZoneChangeAngleCurve;
    Curve tutorialCurve;
    CanvasGroup* tutorialImage = nullptr;
    std::string pointTemplate;  // the marker copied for each launch
    Transform* parentPoints = nullptr;
    BlockPoints* tutorial_BlockPoints = nullptr;
    std::vector<BlockPoints*> easy_BlockPoints;
    std::vector<BlockPoints*> medium_BlockPoints;
    std::vector<BlockPoints*> hard_BlockPoints;
    LevelBlockChain* levelBlockChain = nullptr;
    Animation* ringObj = nullptr;
    Animation* tapZoneObj = nullptr;
    bool startGame = false;
    float timer = 0;
    std::vector<PointMove*> activePoints;  // oldest first
    std::vector<std::string> parseBlockID;
    std::vector<float> timeLaunchPoint;
    std::vector<int32_t> speedLaunchPoint;
    std::vector<bool> directionLaunchPoint;
    std::vector<int32_t> angleLaunchPoint;
    int32_t pointNumber = 0;
    int32_t newAngle = 0;
    float currentAngle = 0;
    Animation* thisAnimationObj = nullptr;
    bool tutorialGame = false;
    int32_t tutorialStep = 0;
    bool tutorialStepRunning = false;
    bool tutorialAccessTap = false;
    float timerTutorialStep = 0;
    float timerTutorialFactor = 0;
    float changeTapZoneTimer = 0;

    // Where the tutorial's completion is stored: 1 once it has been played through.
    static constexpr const char* kTutorialKey = "TutorialGame";
    static constexpr float kFirstTutorialDelay = 2.85f, kNextTutorialDelay = 0.25f;

    // Reported when a tap completes the counter's target, for the scene that gives the boost.
    Signal<> boostCompleted;

    static void Describe(Fields<Tapper>& f);

    void Start() override;
    void Update() override;

    void StartGame() { startGame = true; }
    void StopGame() { startGame = false; }
    // A miss: the counter is emptied, the game shakes, and the oldest marker goes out in red.
    void DestroyPoint();
    // Builds the marker schedule for the current level (and arms the tutorial when it is due).
    void Init();
    // Blends the zone toward this half-width.
    void SetNewMinMaxTapZone(int32_t angle);
    // Shows currentAngle: the zone's arc and the tap window [min, max] on the marker angle.
    void ShowZone();
    // Judges a tap as the player's finger does.
    void Tap();

    // A press this frame: any finger or mouse button coming down, Enter or the pad's A button.
    static bool TapPressed();

private:
    void AppendBlock(const std::string& id);
    void AppendPoints(const BlockPoints& block, bool forward);
    void LaunchPoint();
    void Shake();
    Routine ZoneWidth();
    Routine TutorialStep(float delay);
    Routine TutorialSpeedReturn();
};
