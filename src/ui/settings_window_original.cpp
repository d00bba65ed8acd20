/*
 * Connects the settings buttons to the flags in SettingsGame and to the systems that obey them.
 * Start adds the listeners, paints both switches from the flags and brings haptics, music and
 * engine sounds in line with them. A press on a switch then flips its flag, repaints the face,
 * stores 1 or 0 and passes the change on. The window keeps no copy of either flag, so SettingsGame
 * is the one place to read the current state.
 */
#include "ui/settings_window_original.h"

#include "audio/engine_sound.h"
#include "audio/music_system.h"
#include "audio/settings_game.h"
#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/haptics.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui/setting_button_switch.h"
#include "ui/show_hide_window_animator.h"
#include "ui/system_windows_manager.h"

void SettingsWindow_Original::Describe(Fields<SettingsWindow_Original>& f) {
    f("windowsManager", &SettingsWindow_Original::windowsManager);
    f("windowsAnimator", &SettingsWindow_Original::windowsAnimator);
    f("closeButton", &SettingsWindow_Original::closeButton);
    f("addingCloseButton", &SettingsWindow_Original::addingCloseButton);
    f("soundButton", &SettingsWindow_Original::soundButton);
    f("musicButton", &SettingsWindow_Original::musicButton);
    f("vibroButton", &SettingsWindow_Original::vibroButton);
    f("privatePolicyButton", &SettingsWindow_Original::privatePolicyButton);
    f("termOfUseButton", &SettingsWindow_Original::termOfUseButton);
    f("gdprSetting", &SettingsWindow_Original::gdprSetting);
    f("engineSound", &SettingsWindow_Original::engineSound);
    f("engineSoundBot", &SettingsWindow_Original::engineSoundBot);
    f.Method("Opened", &SettingsWindow_Original::Opened);
    f.Method("Closed", &SettingsWindow_Original::Closed);
    f.Method("PressSoundButton", &SettingsWindow_Original::PressSoundButton);
    f.Method("PressVibroButton", &SettingsWindow_Original::PressVibroButton);
    f.Method("PressPrivatePolicy", &SettingsWindow_Original::PressPrivatePolicy);
    f.Method("PressTermOfUse", &SettingsWindow_Original::PressTermOfUse);
}

void SettingsWindow_Original::Start() {
    if (closeButton) closeButton->AddListener([this] { Closed(); });
    if (addingCloseButton) addingCloseButton->AddListener([this] { Closed(); });
    if (soundButton) soundButton->AddListener([this] { PressSoundButton(); });
    if (vibroButton) vibroButton->AddListener([this] { PressVibroButton(); });
    if (privatePolicyButton) privatePolicyButton->AddListener([this] { PressPrivatePolicy(); });
    if (termOfUseButton) termOfUseButton->AddListener([this] { PressTermOfUse(); });

    // The faces show whatever the flags hold at this moment; nothing in this window loads them
    // from the store.
    if (SettingButtonSwitch* sound = SwitchOf(soundButton)) sound->SetStatus(SettingsGame::isSound);
    if (SettingButtonSwitch* vibro = SwitchOf(vibroButton)) vibro->SetStatus(SettingsGame::isVibro);
    Haptics::SetHapticsActive(SettingsGame::isVibro);
    // The form without a manager is used, so the end of a hide is reported to no queue.
    if (windowsAnimator) windowsAnimator->Initialization();
    ApplySound();

    if (gdprSetting) {
        // The answer is read once, here. All three properties follow it, because an area hidden by
        // alpha alone would still catch touches.
        const bool consentRegion = AdMediationService::SdkConfiguration().consentDialogApplies;
        gdprSetting->alpha = consentRegion ? 1.0f : 0.0f;
        gdprSetting->interactable = consentRegion;
        gdprSetting->blocksRaycasts = consentRegion;
    }
}

void SettingsWindow_Original::Opened() {
    if (windowsAnimator) windowsAnimator->ShowWindow();
    Feedback();
}

void SettingsWindow_Original::Closed() {
    if (windowsAnimator) windowsAnimator->HideWindow();
    Feedback();
}

// The flag flips first because every later step depends on it: from on, it becomes false, the off
// icon appears and 0 is stored.
void SettingsWindow_Original::PressSoundButton() {
    SettingsGame::isSound = !SettingsGame::isSound;
    if (SettingButtonSwitch* sound = SwitchOf(soundButton)) sound->SetStatus(SettingsGame::isSound);
    SettingsStore::SetInt(SettingsGame::kSoundKey, SettingsGame::isSound ? 1 : 0);
    Feedback();
    ApplySound();
}

void SettingsWindow_Original::PressVibroButton() {
    SettingsGame::isVibro = !SettingsGame::isVibro;
    if (SettingButtonSwitch* vibro = SwitchOf(vibroButton)) vibro->SetStatus(SettingsGame::isVibro);
    SettingsStore::SetInt(SettingsGame::kVibroKey, SettingsGame::isVibro ? 1 : 0);
    // Haptics must be switched before the sample below, or the pulse that confirms switching on
    // would be requested while they are still off.
    Haptics::SetHapticsActive(SettingsGame::isVibro);
    // A sample of what was switched on; switched off, there is nothing to feel.
    if (SettingsGame::isVibro && VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

void SettingsWindow_Original::PressPrivatePolicy() { Feedback(); }

void SettingsWindow_Original::PressTermOfUse() {
    Log::Warning("Empty");
    Feedback();
}

// Gives null for a button that is not set, so callers test the result instead of testing the
// button first.
SettingButtonSwitch* SettingsWindow_Original::SwitchOf(Button* button) const {
    return button ? button->GetComponent<SettingButtonSwitch>() : nullptr;
}

// SetOnOff is given no state, so the flag has to hold its new value before this is called. Each of
// the three players may be absent.
void SettingsWindow_Original::ApplySound() {
    if (MusicSystem::Instance) MusicSystem::Instance->SetOnOff();
    if (engineSound) engineSound->SetOnOff();
    if (engineSoundBot) engineSoundBot->SetOnOff();
}

// Asks for the pulse and the click without looking at the flags itself. It is static because it
// needs only the two shared instances, and either may be missing.
void SettingsWindow_Original::Feedback() {
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayClick();
}
