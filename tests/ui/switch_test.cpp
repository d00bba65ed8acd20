/*
 * Presses a Switch and follows its slide from one side to the other. A press flips isOn and
 * disables the button at once; the frames then move the slider's fill, and at the end the handle
 * gets its new sprite and the button is enabled again. The test uses that re-enabling as its sign
 * that the slide is over.
 */
#include "ui/switch.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

class SwitchTest : public ::testing::Test {
protected:
    SwitchTest() {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        GameObject* root = GameObject::Create("Switch");
        root->SetActive(false);
        slider = GameObject::Create("Slider", root->transform())->AddComponent<Image>();
        slider->SetFillAmount(0);
        handle = GameObject::Create("Handle", root->transform())->AddComponent<Image>();
        button = root->AddComponent<Button>();
        toggle = root->AddComponent<Switch>();
        // Only the handle and the sprite names are assigned; the slider and the button are left
        // for the Switch to find.
        toggle->switchHandle = handle;
        toggle->switchOn = "On";
        toggle->switchOff = "Off";
        root->SetActive(true);
        Frame();
    }
    ~SwitchTest() override { Statics::ResetAll(); }

    void Frame() { world.Frame(1.0f / 60); }

    World world;
    Image* slider = nullptr;
    Image* handle = nullptr;
    Button* button = nullptr;
    Switch* toggle = nullptr;
};

TEST_F(SwitchTest, APressSlidesToTheOtherSideWithTheButtonDisabledUntilTheEnd) {
    button->Click();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_FALSE(button->interactable);
    // A second press while it slides cannot happen.
    button->Click();
    EXPECT_TRUE(toggle->isOn);
    int frames = 0;
    // The limit of 60 frames keeps a slide that never ends from hanging the test.
    while (!button->interactable && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(slider->fillAmount(), 1.0f);
    EXPECT_EQ(handle->sprite, "On");
    // 10 units a second: about a tenth of a second, as the smoothed frame time settles.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 12);

    button->Click();
    for (int i = 0; i < 60 && !button->interactable; ++i) Frame();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(slider->fillAmount(), 0.0f);
    EXPECT_EQ(handle->sprite, "Off");
}

}  // namespace
