/*
 * Runs the settings window against live sound, vibration, storage and web page code and checks
 * what each button press changes. The constructor prepares the shared static state and the audio
 * objects, and Build then wires a window, wakes it and waits until it is fully shown. A press
 * travels from the button through the window to the SettingsGame flags, the stored values, the
 * volumes or haptics, and the on/off icons. Flags, store and handlers are static, so the order of
 * preparation matters and the destructor resets them.
 */
#include "ui/settings_window_original.h"

#include <gtest/gtest.h>

#include "audio/engine_sound.h"
#include "audio/music_system.h"
#include "audio/settings_game.h"
#include "audio/vibro_system.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/haptics.h"
#include "platform/services/web_page_opener.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui/setting_button_switch.h"
#include "ui/setting_button_url.h"
#include "ui/show_hide_window_animator.h"

namespace {

// The window as its template builds it, with the music, both engines' sounds and the haptics.
class SettingsWindowTest : public ::testing::Test {
protected:
    // Statics are reset before anything is created, so flags left by an earlier test cannot reach
    // the audio components as they wake.
    SettingsWindowTest() {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        // As the app installs it; headless, the opener only records the request.
        Application::openUrlHandler = [](const std::string& url) { WebPageOpener::Open(url); };
        GameObject* audio = GameObject::Create("Audio");
        // Kept inactive until its three components are attached, so they wake together on the last
        // call and not one by one.
        audio->SetActive(false);
        audio->AddComponent<SettingsGame>();
        music = audio->AddComponent<MusicSystem>();
        audio->AddComponent<VibroSystem>();
        audio->SetActive(true);
        engine = GameObject::Create("PlayerVehicle")->AddComponent<EngineSound>();
        engineBot = GameObject::Create("BotVehicle")->AddComponent<EngineSound>();
    }
    ~SettingsWindowTest() override {
        // The handler is static and would otherwise stay installed after this fixture is gone.
        Application::openUrlHandler = nullptr;
        Statics::ResetAll();
    }

    // A button with an on/off face.
    Button* SwitchButton(GameObject* parent, const char* name) {
        GameObject* object = GameObject::Create(name, parent->transform());
        auto* face = object->AddComponent<SettingButtonSwitch>();
        face->iconSwitchOn = GameObject::Create("On", object->transform());
        face->iconSwitchOff = GameObject::Create("Off", object->transform());
        return object->AddComponent<Button>();
    }

    // Can be called more than once in a test: each call makes a further window and points `window`
    // at the newest, while the earlier one stays in the world. Ends with the window open and its
    // buttons accepting presses.
    void Build() {
        GameObject* root = GameObject::Create("SettingsWindow");
        // Inactive while the fields are filled in, because the window and its animator use them
        // once they wake and start.
        root->SetActive(false);
        auto* group = root->AddComponent<CanvasGroup>();
        auto* animator = root->AddComponent<ShowHideWindowAnimator>();
        animator->windowGroup = group;
        window = root->AddComponent<SettingsWindow_Original>();
        window->windowsAnimator = animator;
        window->soundButton = SwitchButton(root, "Sound");
        window->vibroButton = SwitchButton(root, "Vibro");
        window->musicButton = GameObject::Create("Music", root->transform())->AddComponent<Button>();
        window->closeButton = GameObject::Create("Close", root->transform())->AddComponent<Button>();
        GameObject* policy = GameObject::Create("PrivacyPolicy", root->transform());
        window->privatePolicyButton = policy->AddComponent<Button>();
        // The spaces and the semicolon let a later test check that the whole string arrives as one
        // unaltered address.
        policy->AddComponent<SettingButtonURL>()->URLLink = "https://example.org/privacy;rm -rf ~";
        window->gdprSetting = GameObject::Create("Privacy", root->transform())->AddComponent<CanvasGroup>();
        window->engineSound = engine;
        window->engineSoundBot = engineBot;
        root->SetActive(true);
        // Runs the first frame, after which the window must have hidden its group.
        Frame();
        EXPECT_EQ(group->alpha, 0.0f) << "the window starts hidden";
        // Its buttons take presses once it is on screen.
        window->Opened();
        // 40 frames of 1/60 s are about 0.67 s, longer than the animator's default half-second
        // show and its closing frame.
        for (int i = 0; i < 40; ++i) Frame();
    }

    // Works only for buttons made by SwitchButton; the others carry no SettingButtonSwitch, and
    // the lookup is dereferenced without a check.
    GameObject* On(Button* b) { return b->GetComponent<SettingButtonSwitch>()->iconSwitchOn; }
    GameObject* Off(Button* b) { return b->GetComponent<SettingButtonSwitch>()->iconSwitchOff; }
    void Frame() { world.Frame(1.0f / 60); }

    World world;
    MusicSystem* music = nullptr;
    EngineSound* engine = nullptr;
    EngineSound* engineBot = nullptr;
    SettingsWindow_Original* window = nullptr;
};

TEST_F(SettingsWindowTest, SoundOffSilencesMusicAndBothEnginesAtOnceAndHoldsAtTheNextLaunch) {
    Build();
    EXPECT_TRUE(On(window->soundButton)->activeSelf());
    window->soundButton->Click();
    EXPECT_FALSE(SettingsGame::isSound);
    // No frame runs between the press and these checks, so the volumes must change within the
    // click itself.
    EXPECT_EQ(music->masterVolume, 0.0f);
    EXPECT_EQ(engine->systemVolume, 0.0f);
    EXPECT_EQ(engineBot->systemVolume, 0.0f);
    EXPECT_FALSE(On(window->soundButton)->activeSelf());
    EXPECT_TRUE(Off(window->soundButton)->activeSelf());
    EXPECT_EQ(SettingsStore::GetInt("isSound"), 0);

    // The next launch reads the stored switch and the window shows it.
    SettingsGame::isSound = true;
    // The flag in memory has just been forced to true, so only the stored 0 can turn it off again.
    SettingsGame::LoadSettings();
    EXPECT_FALSE(SettingsGame::isSound);
    // A second window, started with sound already off, must pick its icon from the flag and not
    // from a press.
    Build();
    EXPECT_TRUE(Off(window->soundButton)->activeSelf());
    window->soundButton->Click();
    EXPECT_EQ(SettingsStore::GetInt("isSound"), 1);
    EXPECT_EQ(music->masterVolume, MusicSystem::kOnVolume);
    EXPECT_EQ(engine->systemVolume, 1.0f);
}

TEST_F(SettingsWindowTest, VibrationOnPlaysOneSampleAndOffPlaysNone) {
    Build();
    // Drops whatever was recorded while the window was opening, so the history counts only the two
    // presses below.
    Haptics::Reset();
    window->vibroButton->Click();  // off
    EXPECT_FALSE(SettingsGame::isVibro);
    EXPECT_FALSE(Haptics::hapticsActive());
    EXPECT_EQ(SettingsStore::GetInt("isVibro"), 0);
    EXPECT_TRUE(Haptics::History().empty());
    window->vibroButton->Click();  // on
    EXPECT_TRUE(Haptics::hapticsActive());
    EXPECT_EQ(SettingsStore::GetInt("isVibro"), 1);
    // The press that turned vibration off added nothing, so the single entry belongs to the press
    // that turned it on.
    EXPECT_EQ(Haptics::History().size(), 1u);
    EXPECT_TRUE(On(window->vibroButton)->activeSelf());
}

TEST_F(SettingsWindowTest, AStoredVibrationOffReachesTheHapticsWhenTheWindowStarts) {
    SettingsStore::SetInt("isVibro", 0);
    SettingsGame::LoadSettings();
    // Haptics are switched on against the stored value, so the window built next has to be what
    // turns them off.
    Haptics::SetHapticsActive(true);
    Build();
    EXPECT_FALSE(Haptics::hapticsActive());
    EXPECT_TRUE(Off(window->vibroButton)->activeSelf());
}

TEST_F(SettingsWindowTest, ThePrivacyAreaShowsOnlyInAConsentRegion) {
    for (bool region : {false, true}) {
        SCOPED_TRACE(region);
        // Set before Build because the window reads the region on its way up; each pass then
        // checks its own new window.
        AdMediationService::behaviour.consentRegion = region;
        Build();
        EXPECT_EQ(window->gdprSetting->alpha, region ? 1.0f : 0.0f);
        EXPECT_EQ(window->gdprSetting->interactable, region);
        EXPECT_EQ(window->gdprSetting->blocksRaycasts, region);
    }
}

TEST_F(SettingsWindowTest, ThePagesButtonOpensItsAddressAndTheMusicButtonDoesNothing) {
    Build();
    const bool sound = SettingsGame::isSound;
    window->musicButton->Click();
    EXPECT_EQ(SettingsGame::isSound, sound);
    // Accepts a missing key or a stored 1; it fails only when the press has stored some other
    // value.
    EXPECT_FALSE(SettingsStore::HasKey("isMusic") && SettingsStore::GetInt("isMusic") != 1);
    window->privatePolicyButton->Click();
    EXPECT_EQ(WebPageOpener::Requests(), std::vector<std::string>{"https://example.org/privacy;rm -rf ~"});
    Log::Clear();
    // No address was set up for the terms of use, so this takes the empty path, which logs a
    // warning.
    window->PressTermOfUse();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Empty"));
}

TEST_F(SettingsWindowTest, OpenedShowsAndTheCloseButtonHides) {
    Build();
    EXPECT_EQ(window->windowsAnimator->windowGroup->alpha, 1.0f);
    window->closeButton->Click();
    // One second of frames lets the hide run to its end.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(window->windowsAnimator->windowGroup->alpha, 0.0f);
}

}  // namespace
