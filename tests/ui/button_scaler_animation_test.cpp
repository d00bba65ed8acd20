/*
 * Steps a ButtonScalerAnimation through quarter-second frames and checks its timer, the scale it
 * gives its object and the tint it gives an image. The linear curve set up by the fixture returns
 * the timer itself, so expected values can be worked out by hand.
 */
#include "ui/button_scaler_animation.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"

namespace {

class ButtonScalerAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        pulse = GameObject::Create("Button")->AddComponent<ButtonScalerAnimation>();
        pulse->animationScale = Curve::Linear(0, 0, 1, 1);  // v = timer
    }
    void Frame() { world.Frame(0.25f); }

    World world;
    ButtonScalerAnimation* pulse = nullptr;
};

TEST_F(ButtonScalerAnimationTest, ScalesByTheCurveAndWrapsEachCycle) {
    struct Step {
        float timer;
        float scale;  // 1 + v * 1.5
    };
    // At 0.25 the scale is 1 + 0.25 * 1.5 = 1.375. The timer does reach 1 and shows the full 2.5;
    // the frame after that lands on 0.25, not 0.
    const Step steps[] = {{0.25f, 1.375f}, {0.5f, 1.75f}, {0.75f, 2.125f}, {1, 2.5f}, {0.25f, 1.375f}};
    for (const Step& s : steps) {
        Frame();
        EXPECT_FLOAT_EQ(pulse->GetTimer(), s.timer);
        EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, s.scale);
        EXPECT_FLOAT_EQ(pulse->transform()->localScale().y, s.scale);
        EXPECT_FLOAT_EQ(pulse->transform()->localScale().z, 1);
    }
}

TEST_F(ButtonScalerAnimationTest, DampedMultipliersAndTint) {
    pulse->xMultiplyer = pulse->yMultiplyer = 0.1f;  // as the finish screen sets them
    pulse->useChangeColor = true;
    pulse->imageForColoring = GameObject::Create("Glow")->AddComponent<Image>();
    pulse->gradient.keys = {{0, Color::black}, {1, Color::white}};
    // One frame moves the timer from 0.25 to 0.5, so the scale is 1 + 0.5 * 0.1 = 1.05 and the
    // black-to-white gradient is halfway.
    pulse->SetTimer(0.25f);
    Frame();
    EXPECT_FLOAT_EQ(pulse->transform()->localScale().x, 1.05f);
    EXPECT_FLOAT_EQ(pulse->animColor.r, 0.5f);
    EXPECT_FLOAT_EQ(pulse->imageForColoring->color.g, 0.5f);

    // Stopping freezes the timer at 0.5 rather than resetting it.
    pulse->playAnimation = false;
    Frame();
    EXPECT_FLOAT_EQ(pulse->GetTimer(), 0.5f);
}

}  // namespace
