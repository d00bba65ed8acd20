#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/scene/field_registry.h"

class Animation;
class Image;
class Tapper;
class Text;
class Transform;

// The boost game's step counter: "3/7" and a ring bar that fill with each collected step; at the
// target it shows "BOOST", drains the bar and starts over with a new target. Sits on the counter
// object of the boost game's template beside Tapper, for as long as the level is loaded.
class Boost : public Component {
public:
    Tapper* tapper = nullptr;
    Text* counter = nullptr;
    Image* progressBar = nullptr;
    Curve scaleProgress;  // drain progress -> scale of the bar's parent
    Transform* progressBarParent = nullptr;
    std::vector<int32_t> maxStepsVariants;
    int32_t curSteps = 0;
    int32_t maxSteps = 0;
    bool boostIsActive = false;
    Animation* thisAnimationObj = nullptr;
    float boostAnimationTimer = 0;

    static void Describe(Fields<Boost>& f);

    void Start() override;

    // One step more; ignored while the boost shows. True once the boost is active.
    bool AddStep();
    // Empties the steps. A soft reset draws a new target and ends the game's boost pause; a hard
    // one (a miss) keeps the target and plays "ResetCounter".
    void ResetBooster(bool hardReset);
    // Shows "BOOST" and drains the bar, then resets softly.
    void ExhaustedBoost();

private:
    void ShowSteps();
    void Play(const char* clip);
    Routine Drain();
};
