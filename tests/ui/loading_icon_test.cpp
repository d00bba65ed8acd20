/*
 * Checks that LoadingIcon turns in fixed steps of -18 degrees, with leftover time kept for later
 * frames.
 */
#include "ui/loading_icon.h"

#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

TEST(LoadingIconTest, StepsEighteenDegreesClockwiseAtMostOnceAFrame) {
    Time::Reset();
    World world;
    LoadingIcon* icon = GameObject::Create("Spinner")->AddComponent<LoadingIcon>();
    // A power of two, so two frames of 1/32 add up to it exactly.
    icon->rotateEverySeconds = 0.0625f;
    world.Frame(1.0f / 32);  // half a step
    EXPECT_EQ(icon->rotateZ, 0);
    world.Frame(1.0f / 32);
    EXPECT_EQ(icon->rotateZ, -18);
    world.Frame(0.25f);  // four steps owed, one taken, the rest carried
    EXPECT_EQ(icon->rotateZ, -36);
    EXPECT_FLOAT_EQ(icon->rotateEverySecondsTime, 0.1875f);
    // -36 degrees reads back as 360 - 36 = 324.
    EXPECT_NEAR(icon->transform()->localEulerAngles().z, 324, 1e-3);
}
