/*
 * Drives the pop of a level button. A press of either face sets the timer to 1 and raises
 * playAnimation; Update then counts down to 0 and scales the object by the curve until the pop
 * ends.
 */
#include "progression/all_level_button.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void AllLevelButton::Describe(Fields<AllLevelButton>& f) {
    f("locked", &AllLevelButton::locked);
    f("opened", &AllLevelButton::opened);
    f("levelNumber", &AllLevelButton::levelNumber);
    f("star1", &AllLevelButton::star1);
    f("star2", &AllLevelButton::star2);
    f("star3", &AllLevelButton::star3);
    f("animationScaleCurve", &AllLevelButton::animationScaleCurve);
    f("timerMultiply", &AllLevelButton::timerMultiply);
    f("buttonLevelNumber", &AllLevelButton::buttonLevelNumber);
    f("playAnimation", &AllLevelButton::playAnimation);
    f("timerAnimation", &AllLevelButton::timerAnimation);
    f.Method("PressOpenedButton", &AllLevelButton::PressOpenedButton);
    f.Method("PressClosedButton", &AllLevelButton::PressClosedButton);
}

void AllLevelButton::PressOpenedButton() { StartAnimation(); }

void AllLevelButton::PressClosedButton() { StartAnimation(); }

// The face not shown is deactivated, so one is visible at a time; a face that is not set is
// skipped.
void AllLevelButton::SetOpened(bool open) {
    if (opened) opened->gameObject()->SetActive(open);
    if (locked) locked->gameObject()->SetActive(!open);
}

// A press during a pop starts it over from the beginning.
void AllLevelButton::StartAnimation() {
    timerAnimation = 1;
    playAnimation = true;
}

void AllLevelButton::Update() {
    if (!playAnimation) return;
    // The timer falls from 1 to 0, so the default multiplier of 5 makes a pop last 0.2 seconds.
    timerAnimation -= Time::deltaTime * timerMultiply;
    // Clamping to 0 makes the last step evaluate the curve at exactly 1, so the button rests at
    // its end value.
    if (timerAnimation <= 0) {
        timerAnimation = 0;
        playAnimation = false;
    }
    float scale = animationScaleCurve.Evaluate(1 - timerAnimation);
    transform()->SetLocalScale({scale, scale, 1});
}
