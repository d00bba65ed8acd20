/*
 * Counts collected steps towards a target and plays the boost once it is reached. AddStep raises
 * the count and, on the last step, starts the Drain routine, which empties the bar over several
 * frames and ends in a soft reset. ResetBooster is the one place that clears the active flag, here
 * and on the tapper.
 */
#include "vehicle/boost.h"

#include <string>

#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/ui/animation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vehicle/tapper.h"

void Boost::Describe(Fields<Boost>& f) {
    f("tapper", &Boost::tapper);
    f("counter", &Boost::counter);
    f("progressBar", &Boost::progressBar);
    f("scaleProgress", &Boost::scaleProgress);
    f("progressBarParent", &Boost::progressBarParent);
    f("maxStepsVariants", &Boost::maxStepsVariants);
    f("curSteps", &Boost::curSteps);
    f("maxSteps", &Boost::maxSteps);
    f("boostIsActive", &Boost::boostIsActive);
    f("thisAnimationObj", &Boost::thisAnimationObj);
    f("boostAnimationTimer", &Boost::boostAnimationTimer);
    f.Method("AddStep", &Boost::AddStep);
    f.Method("ResetBooster", &Boost::ResetBooster);
}

void Boost::Start() {
    thisAnimationObj = GetComponent<Animation>();
    ResetBooster(false);
}

void Boost::ResetBooster(bool hardReset) {
    curSteps = 0;
    // The upper bound of the draw is exclusive, so each variant can be picked and the index stays
    // in range. With no variants the target stays as it was.
    if (!hardReset && !maxStepsVariants.empty())
        maxSteps = maxStepsVariants[static_cast<size_t>(Random::Range(0, static_cast<int>(maxStepsVariants.size())))];
    // A target of none would make the first step a boost and the bar divide by zero.
    if (maxSteps < 1) maxSteps = 1;
    // Shown only after the target is settled, otherwise the text would carry the old one.
    ShowSteps();
    if (tapper) tapper->boostTime = false;
    boostIsActive = false;
    if (hardReset) Play("ResetCounter");
}

bool Boost::AddStep() {
    if (boostIsActive) return boostIsActive;
    curSteps += 1;
    ShowSteps();
    Play("BoostCollected");
    if (curSteps >= maxSteps) {
        // Set before the drain starts, so further calls return true above without counting. With a
        // target of 3, the third call is the first to return true.
        boostIsActive = true;
        ExhaustedBoost();
    }
    return boostIsActive;
}

void Boost::ExhaustedBoost() { StartRoutine(Drain()); }

void Boost::ShowSteps() {
    if (counter) counter->SetText(std::to_string(curSteps) + "/" + std::to_string(maxSteps));
    // The casts keep the fraction: 3 of 7 fills about 0.43, where integer division would give 0.
    if (progressBar) progressBar->SetFillAmount(maxSteps > 0 ? static_cast<float>(curSteps) / static_cast<float>(maxSteps) : 0);
}

void Boost::Play(const char* clip) {
    if (thisAnimationObj) thisAnimationObj->Play(clip);
}

Routine Boost::Drain() {
    // Leaves the full count on screen for a moment before the text changes.
    co_await Wait::Seconds{0.1f};
    if (counter) counter->SetText("BOOST");
    if (thisAnimationObj) thisAnimationObj->Stop();
    Play("BoostAnimationText");
    boostAnimationTimer = 1;
    while (boostAnimationTimer > 0) {
        // Falls by 0.3 a second, so the bar takes about 3.3 seconds to empty.
        boostAnimationTimer -= Time::deltaTime * 0.3f;
        if (progressBar) progressBar->SetFillAmount(boostAnimationTimer);
        if (progressBarParent) {
            // The curve is read from 0 upwards as the timer falls from 1. The last pass can read
            // slightly beyond 1, because the timer may drop below 0.
            const float s = scaleProgress.Evaluate(1 - boostAnimationTimer);
            progressBarParent->SetLocalScale({s, s, progressBarParent->localScale().z});
        }
        co_await Wait::Frames{1};
    }
    ResetBooster(false);
}
