#pragma once

// Wraps the audio-ad service: starts it half a second after creation, makes the one ad unit (a
// short spot with a corner logo) and plays it on every second race start while sound is on. On the
// main scene's "Ads" object for the whole run; the race controller calls ShowAd.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/services/audio_ad_service.h"

template <class T>
class Fields;

class AudioAds : public Component {
public:
    GameObject* engineSoundPlayer = nullptr;  // EngineSound; not used here
    GameObject* engineSoundBot = nullptr;     // EngineSound; not used here
    bool adsStepOne = false;
    bool isTestEnabled = false;
    // The service's application keys and the store identifier belong to the build's configuration;
    // placeholders of the right form here, never logged or shown.
    static inline std::string ApiKeyAndroid = "00000000-0000-0000-0000-000000000000";
    static inline std::string ApiKeyiOS = "00000000-0000-0000-0000-000000000000";
    static inline std::string storeID = "0000000000";
    AudioAdCorner popupLocation = AudioAdCorner::BottomRight;
    AudioAdCorner adLocation = AudioAdCorner::TopRight;
    AudioAdType adType = AudioAdType::AudioLogoAd;
    AudioAdButtonBehavior bBehavior = AudioAdButtonBehavior::Default;
    Color visualizationMainColor{1, 1, 1, 1};
    Color visualizationBackgroundColor{0, 1, 0, 1};
    Color adUnitProgressBarColor{1, 1, 1, 1};
    int actionBtnDelayShowTime = 5;
    int logoAdSize = 90;
    int logoAdXOffset = 15;
    int logoAdYOffset = 15;
    int popupXOffset = 15;
    int popupYOffset = 15;
    AudioAdRewardType rewardType = AudioAdRewardType::None;
    GameObject* adUnitAnchor = nullptr;
    GameObject* canvas = nullptr;
    GameObject* rect = nullptr;

    static constexpr float kInitDelay = 0.5f;
    static constexpr int kRewardValue = 100;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    virtual void ShowAd();
    void HideAd();
    void CloseAd();
    void SetAdType(AudioAdType newType);
    void SetButtonBehavior(AudioAdButtonBehavior butBeh);
    void SetAdViewPosition(int index);
    void SetPopupPosition(int index);

    // The initialisation steps after the delay; public for tests.
    void Initialization();
    void CreateAd();
    // Whether the game's sound switch is on.
    static bool SoundIsOn();

    static void Describe(Fields<AudioAds>& f);

private:
    Routine StartAfterDelay();
    bool paused = false;
};
