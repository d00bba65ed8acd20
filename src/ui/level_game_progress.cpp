/*
 * Works out from the level number which picture and points to show, colours the points and pulses
 * the current one. Start first turns the per-location counts into running totals, because StripFor
 * compares levels with those totals. UpdateLevelProgress then draws the strip and leaves the
 * current index in currentActivePoint, which Update reads each frame to scale that point. A new
 * level appears only when UpdateLevelProgress is called again.
 */
#include "ui/level_game_progress.h"

#include <algorithm>

#include "core/global_variables.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"
#include "ui/level_progress_level_point.h"

void LevelGameProgress::Describe(Fields<LevelGameProgress>& f) {
    f("levelsInLocation1", &LevelGameProgress::levelsInLocation1);
    f("levelsInLocation2", &LevelGameProgress::levelsInLocation2);
    f("levelsInLocation3", &LevelGameProgress::levelsInLocation3);
    f("levelsInLocation4", &LevelGameProgress::levelsInLocation4);
    f("chapterA", &LevelGameProgress::chapterA);
    f("chapterB", &LevelGameProgress::chapterB);
    f("location1", &LevelGameProgress::location1);
    f("location2", &LevelGameProgress::location2);
    f("location3", &LevelGameProgress::location3);
    f("location4", &LevelGameProgress::location4);
    f("location5", &LevelGameProgress::location5);
    f("levelPoints", &LevelGameProgress::levelPoints);
    f("notpassLevelColor", &LevelGameProgress::notpassLevelColor);
    f("passLevelColor", &LevelGameProgress::passLevelColor);
    f("content", &LevelGameProgress::content);
    f("softScale", &LevelGameProgress::softScale);
    f("timerAnimation", &LevelGameProgress::timerAnimation);
    f("currentActivePoint", &LevelGameProgress::currentActivePoint);
    f("newScale", &LevelGameProgress::newScale);
    f("delta", &LevelGameProgress::delta);
    f("fullLevelLoc01", &LevelGameProgress::fullLevelLoc01);
    f("fullLevelLoc02", &LevelGameProgress::fullLevelLoc02);
    f("fullLevelLoc03", &LevelGameProgress::fullLevelLoc03);
    f("fullLevelLoc04", &LevelGameProgress::fullLevelLoc04);
    f.Method("UpdateLevelProgress", &LevelGameProgress::UpdateLevelProgress);
}

void LevelGameProgress::Start() {
    // The default counts 4, 6, 8 and 10 give totals 4, 10, 18 and 28. Values configured for the
    // totals are overwritten here, and a count changed later does not move them.
    fullLevelLoc01 = levelsInLocation1;
    fullLevelLoc02 = fullLevelLoc01 + levelsInLocation2;
    fullLevelLoc03 = fullLevelLoc02 + levelsInLocation3;
    fullLevelLoc04 = fullLevelLoc03 + levelsInLocation4;
    UpdateLevelProgress();
}

LevelGameProgress::Strip LevelGameProgress::StripFor(int32_t level) const {
    // The current index is zero-based within its chapter: with the default counts, level 4 is
    // index 3 of chapter 1 and level 7 is index 2 of chapter 2.
    if (level <= fullLevelLoc01) return {1, levelsInLocation1, true, level - 1};
    if (level <= fullLevelLoc02) return {2, levelsInLocation2, true, level - fullLevelLoc01 - 1};
    // Later levels cycle through the third chapter's strip; an empty chapter has no current point.
    const int current = levelsInLocation3 > 0 ? (level - fullLevelLoc02 - 1) % levelsInLocation3 : -1;
    // With the default counts, level 11 gives index 0, level 18 gives 7, and level 19 wraps back
    // to 0.
    return {3, levelsInLocation3, false, current};
}

void LevelGameProgress::UpdateLevelProgress() {
    const Strip strip = StripFor(GlobalVariables::levelOfGame);
    const std::string* pictures[] = {&location1, &location2, &location3};
    // StripFor returns chapters 1 to 3 only, which keeps this index inside the three-entry array;
    // a further chapter would need its picture added there.
    if (chapterB) chapterB->SetSprite(*pictures[strip.chapter - 1]);
    // The chapter may have more levels than there are points placed, so the smaller number bounds
    // the loop.
    const int shown = std::min(strip.points, static_cast<int>(levelPoints.size()));
    for (int i = 0; i < shown; ++i) {
        LevelProgressLevelPoint* point = levelPoints[i];
        if (!point) continue;
        point->gameObject()->SetActive(true);
        point->SetPixelPerUnit(strip.large);
        // Passed and current points share one colour; the highlight and the pulse tell them apart.
        if (i < strip.current)
            point->SetCompleteLevel(passLevelColor);
        else if (i == strip.current)
            point->SetActiveLevel(passLevelColor);
        else
            point->SetClassicLevel(notpassLevelColor);
    }
    currentActivePoint = strip.current;
}

void LevelGameProgress::Update() {
    // One cycle every half second.
    timerAnimation += 2 * Time::deltaTime;
    if (timerAnimation > 1) timerAnimation -= 1;
    const float y = softScale.Evaluate(timerAnimation);
    delta = y;
    // The width gets half the height's departure from 1, so y = 1.2 gives x = 1.1.
    newScale = {(y + 1) / 2, y, 1};
    // The index is -1 for an empty chapter and can lie past the end when fewer points are placed
    // than the chapter has levels; in both cases there is nothing to pulse.
    if (currentActivePoint < 0 || currentActivePoint >= static_cast<int>(levelPoints.size())) return;
    if (LevelProgressLevelPoint* point = levelPoints[currentActivePoint])
        point->SetScale(newScale.x, newScale.y, newScale.z);
}
