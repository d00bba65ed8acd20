#pragma once
// The settings window: the sound and vibration switches, the music button of the layout, the
// privacy-policy and terms buttons and, where the ad service says consent must be asked, the
// privacy-settings area. It shows itself (no queue). Placed by the SettingsWindow template in the
// main menu's canvas; lives with it. The switches act at once and are stored at once.

#include "platform/engine/component.h"

template <class T>
class Fields;
class Button;
class CanvasGroup;
class EngineSound;
class SettingButtonSwitch;
class ShowHideWindowAnimator;
class SystemWindowsManager;

class SettingsWindow_Original : public Component {
public:
    SystemWindowsManager* windowsManager = nullptr;  // not used: the window shows itself
    ShowHideWindowAnimator* windowsAnimator = nullptr;
    Button* closeButton = nullptr;
    Button* addingCloseButton = nullptr;
    Button* soundButton = nullptr;
    Button* musicButton = nullptr;  // in the layout; a press does nothing
    Button* vibroButton = nullptr;
    Button* privatePolicyButton = nullptr;
    Button* termOfUseButton = nullptr;
    CanvasGroup* gdprSetting = nullptr;
    EngineSound* engineSound = nullptr;
    EngineSound* engineSoundBot = nullptr;

    static void Describe(Fields<SettingsWindow_Original>& f);

    virtual void Opened();
    virtual void Closed();
    void PressSoundButton();
    void PressVibroButton();
    void PressPrivatePolicy();
    void PressTermOfUse();

    void Start() override;

private:
    SettingButtonSwitch* SwitchOf(Button* button) const;
    void ApplySound();
    static void Feedback();
};
