/*
 * Checks the chapter strip of LevelGameProgress: which picture it shows, how many points, which
 * one is current, and how that one pulses. The fixture wires a strip by hand with eight hidden
 * points. Tests set GlobalVariables::levelOfGame, then either run a frame or call
 * UpdateLevelProgress directly, and read the result from the strip and its points.
 */
#include "ui/level_game_progress.h"

#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "ui/level_progress_level_point.h"

namespace {

const Color kPassed = Color(0, 1, 0, 1);
const Color kAhead = Color(0.5f, 0.5f, 0.5f, 1);

// The strip as the menu template lays it out: eight points (the most any chapter shows), all hidden
// until the strip shows them.
class LevelGameProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        GameObject* go = GameObject::Create("LevelProgress");
        strip = go->AddComponent<LevelGameProgress>();
        strip->chapterB = GameObject::Create("ChapterB", go->transform())->AddComponent<Image>();
        strip->location1 = "chapter1";
        strip->location2 = "chapter2";
        strip->location3 = "chapter3";
        strip->passLevelColor = kPassed;
        strip->notpassLevelColor = kAhead;
        for (int i = 0; i < 8; ++i) {
            GameObject* p = GameObject::Create("Point" + std::to_string(i), go->transform());
            auto* point = p->AddComponent<LevelProgressLevelPoint>();
            point->selectionLevel = GameObject::Create("Selection", p->transform());
            point->icon = GameObject::Create("Icon", p->transform())->AddComponent<Image>();
            p->SetActive(false);
            strip->levelPoints.push_back(point);
        }
    }
    void TearDown() override { Statics::ResetAll(); }

    World world;
    LevelGameProgress* strip = nullptr;
};

// The chapters hold 4, 6, 8 and 10 levels, so the last levels are 4, 4 + 6 = 10, 10 + 8 = 18 and
// 18 + 10 = 28.
TEST_F(LevelGameProgressTest, ChapterBoundsAreRunningSums) {
    world.Frame(1.0f / 60);
    EXPECT_EQ(strip->fullLevelLoc01, 4);
    EXPECT_EQ(strip->fullLevelLoc02, 10);
    EXPECT_EQ(strip->fullLevelLoc03, 18);
    EXPECT_EQ(strip->fullLevelLoc04, 28);
}

TEST_F(LevelGameProgressTest, StripByLevel) {
    struct Case {
        int level;
        const char* picture;
        int shown;
        bool large;
        int current;
    };
    // The current index is the level minus the previous bound minus 1: level 5 gives 5 - 4 - 1 = 0
    // and level 18 gives 18 - 10 - 1 = 7. Past 18 the third chapter's strip repeats every eight
    // levels: level 30 gives 30 - 18 - 1 = 11, and 11 modulo 8 is 3.
    const Case cases[] = {
        {1, "chapter1", 4, true, 0},  {4, "chapter1", 4, true, 3},  {5, "chapter2", 6, true, 0},
        {10, "chapter2", 6, true, 5}, {11, "chapter3", 8, false, 0}, {18, "chapter3", 8, false, 7},
        {19, "chapter3", 8, false, 0}, {30, "chapter3", 8, false, 3},
    };
    // The strip gets its first frame at level 1, so the loop below tests redraws of a strip that
    // is already running.
    GlobalVariables::levelOfGame = 1;
    world.Frame(1.0f / 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GlobalVariables::levelOfGame = c.level;
        // UpdateLevelProgress does not hide surplus points, so those shown by an earlier case must
        // be cleared here for the activeSelf check to mean anything.
        for (LevelProgressLevelPoint* p : strip->levelPoints) p->gameObject()->SetActive(false);
        strip->UpdateLevelProgress();
        EXPECT_EQ(strip->chapterB->sprite, c.picture);
        EXPECT_EQ(strip->currentActivePoint, c.current);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            LevelProgressLevelPoint* p = strip->levelPoints[i];
            // Points past the chapter's count are left as they were.
            EXPECT_EQ(p->gameObject()->activeSelf(), i < c.shown);
            if (i >= c.shown) continue;
            EXPECT_EQ(p->selectionLevel->activeSelf(), i == c.current);
            // The current point already wears the passed colour; only later ones are grey.
            EXPECT_EQ(p->icon->color, i <= c.current ? kPassed : kAhead);
            // The strips of four and six points use 1 for both values, the strip of eight uses 1.5
            // and 2.
            EXPECT_FLOAT_EQ(p->selectionPixelsPerUnit, c.large ? 1 : 1.5f);
            EXPECT_FLOAT_EQ(p->iconPixelsPerUnit, c.large ? 1 : 2);
        }
    }
}

TEST_F(LevelGameProgressTest, CurrentPointPulses) {
    GlobalVariables::levelOfGame = 3;
    strip->softScale = Curve::Linear(0, 0, 1, 1);
    world.Frame(0.125f);  // two cycles a second: phase 0.25
    EXPECT_FLOAT_EQ(strip->timerAnimation, 0.25f);
    // Level 3 is the third point, index 2.
    LevelProgressLevelPoint* current = strip->levelPoints[2];
    // The linear curve returns the phase, 0.25. The two axes scale differently, and icon and
    // selection get the same scale.
    EXPECT_EQ(current->icon->transform()->localScale(), Vector3(0.625f, 0.25f, 1));
    EXPECT_EQ(current->selectionLevel->transform()->localScale(), Vector3(0.625f, 0.25f, 1));
    // A point that is not current keeps its normal size.
    EXPECT_EQ(strip->levelPoints[1]->icon->transform()->localScale(), Vector3::one);

    // Moving on resets the old point's scale.
    GlobalVariables::levelOfGame = 4;
    // Called without a frame, so the reset must come from this call and not from the animation.
    strip->UpdateLevelProgress();
    EXPECT_EQ(current->icon->transform()->localScale(), Vector3::one);
}

}  // namespace
