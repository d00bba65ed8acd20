#pragma once

// The game's one door to the ad mediation service: rewarded videos by placement key, interstitials
// behind their cooldown, and the bottom banner; it pauses and mutes the game while a full-screen ad
// is up. One on the main scene's "Ads" object for the whole run, Instance from its Start. It owns
// the revenue, view-count and milestone keys of the settings store.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class InterstitialLogic;

class AdMediator : public Component {
public:
    // References to components built in other folders are object paths, reached by the registered
    // type name beside each field.
    InterstitialLogic* interstitialLogic = nullptr;
    GameObject* finishUI = nullptr;  // FinishUI; its "gift" field is the Gift
    GameObject* c0g0 = nullptr;      // ButtonUpgradeParameters: c = category, g = group
    GameObject* c0g1 = nullptr;
    GameObject* c0g2 = nullptr;
    GameObject* c1g0 = nullptr;
    GameObject* c1g1 = nullptr;
    GameObject* c1g2 = nullptr;
    GameObject* c2g0 = nullptr;
    GameObject* c2g1 = nullptr;
    GameObject* c2g2 = nullptr;
    GameObject* saveCowGirl = nullptr;          // SaveCowGirl
    GameObject* offlineRewardWindow = nullptr;  // OfflineRewardWindow
    GameObject* levelBonus = nullptr;           // LevelBonus
    GameObject* megaTruckWindow = nullptr;      // CollectionWindow
    GameObject* carOpponentWindow = nullptr;    // CarOpponentWindow
    GameObject* tryNewCar = nullptr;            // TryNewCar
    GameObject* tryNewCarSaving = nullptr;      // TryNewCarSaving

    static inline AdMediator* Instance = nullptr;
    // True while an ad holds the game (time stopped, sound off), false as play resumes.
    static inline Signal<bool> pausedForAd;

    // The service's application key and ad unit identifiers belong to the build's configuration;
    // placeholders of the right form here. Never logged, never shown, not driver fields.
    static inline std::string MediationSdkKey = std::string(86, '0');  // letters, digits and '_'
    static inline std::string IOSInterstitialAdUnitId = "0000000000000000";
    static inline std::string IOSRewardedAdUnitId = "0000000000000000";
    static inline std::string IOSBannerAdUnitId = "0000000000000000";
    static inline std::string AndroidInterstitialAdUnitId = "0000000000000001";
    static inline std::string AndroidRewardedAdUnitId = "0000000000000002";
    static inline std::string AndroidBannerAdUnitId = "0000000000000003";
    // The identifiers in use, set at Start to the Android ones.
    static inline std::string InterstitialAdUnitId;
    static inline std::string RewardedAdUnitId;
    static inline std::string BannerAdUnitId;

    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::string messageSystem;  // placement key of the pending rewarded video
    static inline bool bannerInit = false;
    float revenueInterAds = 0;
    float revenueRewardAds = 0;
    float revenueBannerAds = 0;

    // Seconds of the sound-return sequence and of the banner's first show.
    static constexpr float kSoundReturnDelay = 0.2f;
    static constexpr float kBannerDelay = 2.0f;

    void Start() override;
    void OnDestroy() override;

    // Whether the service has a rewarded video loaded for RewardedAdUnitId.
    static bool RewardedIsReady();
    // Pauses and mutes the game and shows the rewarded video for placement `messageSystem`.
    void ShowRewardedAd(std::string messageSystem);
    // An interstitial for "Restart", "LevelComplete", "FailLevel" (or another state), if the
    // cooldown and the service allow it.
    virtual void ShowInterstitial(std::string state);
    static bool InterIsReady();
    void ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();

    void LoadInterstitial();
    void LoadRewardedAd();
    // 2^min(6, attempt) seconds: the wait before the next load after `attempt` failures in a row.
    static float RetryDelay(int attempt);

    // The service's callbacks (delivered on the main thread).
    void OnSdkInitialized();
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(int errorCode);
    void OnInterstitialDisplayed();
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed(int errorCode);
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(int errorCode);
    void OnRewardedDisplayed();
    void OnRewardedClicked();
    void OnRewardedReceivedReward();
    void OnRewardedHidden();
    void OnRewardedDisplayFailed(int errorCode);
    // Revenue of one ad of a format: "INTER", "REWARDED" or "BANNER".
    void OnRevenuePaid(std::string_view format, double revenue, const std::string& networkName,
                       const std::string& adUnitIdentifier, const std::string& placement);

    // A placement whose component sits above the ad service takes its outcomes here, typed, for as
    // long as `owner` lives (true: the reward was earned); the table's by-name call is then not made.
    static void ServeRewarded(const std::string& key, const Component& owner, std::function<void(bool)> outcome);
    struct ServedPlacement {
        std::shared_ptr<const bool> alive;
        std::function<void(bool)> outcome;
    };
    static inline std::map<std::string, ServedPlacement, std::less<>> servedPlacements;

    // The placement's success or failure operation; a key outside the table calls nothing.
    void CallRewardedSuccess(const std::string& key);
    void CallRewardedFailure(const std::string& key);
    // The value of the "Ads" design event for a rewarded key; empty for a key outside the table.
    static std::string RewardedEventValue(const std::string& key);

    // Counts one full-screen view and sends the milestone event it reaches, at most once each.
    void CountViewedAd(bool rewarded);

    static void Describe(Fields<AdMediator>& f);

private:
    // The component that owns a rewarded placement: the configured reference, else (for the single
    // ones) the only live component of its type; null when there is none.
    Component* RewardedTarget(const std::string& key);
    void CallRewarded(const std::string& key, bool success);
    void PauseForAd();
    void ResumeAfterAd();
    Routine SoundReturn();
    Routine BannerAfterStart();
    void SaveRevenue(const char* key, float value);
};
