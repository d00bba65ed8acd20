/*
 * Checks how AdaptiveAspectRatio turns the screen shape into the match value of a CanvasScaler.
 * The first test calls the static MatchFor directly; the others attach the component beside a
 * scaler, set the Screen size and read the result after a world frame.
 */
#include "ui/adaptive_ratio.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas_scaler.h"

TEST(AdaptiveAspectRatioTest, MatchFollowsTheHeightOnSquatScreensAndTheWidthOnTallOnes) {
    struct Case {
        float width, height, match;
    };
    // The match falls as height over width grows: 2048 / 1536 = 1.333 gives 1, 1766.5 / 1000 =
    // 1.7665 gives 0.5 and 3000 / 1000 = 3 gives 0. The square screen, at ratio 1, stays at 1
    // instead of going above it.
    for (Case c : {Case{1536, 2048, 1}, Case{1000, 1000, 1}, Case{1080, 2340, 0.0385f}, Case{1242, 2688, 0.041f},
                   Case{1000, 2200, 0.00099f}, Case{1000, 3000, 0}, Case{1000, 1766.5f, 0.5f}}) {
        EXPECT_NEAR(AdaptiveAspectRatio::MatchFor(c.width, c.height), c.match, 1e-3) << c.width << " x " << c.height;
    }
}

TEST(AdaptiveAspectRatioTest, SetsTheScalerWhenItStarts) {
    Log::SetEcho(false);
    World world;
    Screen::SetSize(1080, 2340);
    GameObject* canvas = GameObject::Create("Canvas");
    CanvasScaler* scaler = canvas->AddComponent<CanvasScaler>();
    AdaptiveAspectRatio* adaptive = canvas->AddComponent<AdaptiveAspectRatio>();
    adaptive->interfaceScaler = scaler;
    world.Frame(1.0f / 60);
    EXPECT_NEAR(adaptive->aspectRatio, 2340.0f / 1080, 1e-6);
    EXPECT_NEAR(scaler->matchWidthOrHeight, 0.0385f, 1e-3);
    // The size is static state that outlives this World, so it is changed back for later tests.
    Screen::SetSize(540, 1170);
}

// A desktop window turned from portrait to landscape and back: the scaler follows each new shape
// in the next frame, and a frame without a change leaves a match set by hand alone.
TEST(AdaptiveAspectRatioTest, FollowsTheWindowWhenItChangesShape) {
    Log::SetEcho(false);
    World world;
    Screen::SetSize(540, 1170);
    GameObject* canvas = GameObject::Create("Canvas");
    CanvasScaler* scaler = canvas->AddComponent<CanvasScaler>();
    AdaptiveAspectRatio* adaptive = canvas->AddComponent<AdaptiveAspectRatio>();
    adaptive->interfaceScaler = scaler;
    world.Frame(1.0f / 60);
    EXPECT_NEAR(scaler->matchWidthOrHeight, AdaptiveAspectRatio::MatchFor(540, 1170), 1e-6);
    // 720 / 1280 = 0.5625 lies on the squat side, hence a match of exactly 1.
    Screen::SetSize(1280, 720);
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
    // 0.25 differs from the 1 this shape yields, so an unwanted recalculation would show in the
    // next frame.
    scaler->matchWidthOrHeight = 0.25f;
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
    Screen::SetSize(540, 1170);
    world.Frame(1.0f / 60);
    EXPECT_NEAR(scaler->matchWidthOrHeight, AdaptiveAspectRatio::MatchFor(540, 1170), 1e-6);
}
