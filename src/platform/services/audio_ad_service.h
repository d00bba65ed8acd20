#pragma once

// The audio-ad service as the game sees it: start-up with an application key, one ad unit at a
// time (its kind, logo corner and colours, pop-up, reward, action button) shown on request, its
// callbacks, and the application's pause. This stand-in plays a short synthesized spot through the
// mixer while AudioAdLogoView draws the corner logo with its progress ring. Static, process-wide.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/math.h"

class EventSink;

enum class AudioAdCorner { TopLeft, TopRight, BottomLeft, BottomRight };
enum class AudioAdType { AudioLogoAd, AudioBannerAd, AudioRewardedAd };
enum class AudioAdButtonBehavior { Default, OpenLink, Hidden };
enum class AudioAdRewardType { None, InGameCurrency, ExtraLife };
enum class AudioAdLogLevel { None, Error, Info, Debug };

class AudioAdService {
public:
    // The set-up of one ad unit, written by the game before it creates the unit.
    struct UnitSettings {
        AudioAdType type = AudioAdType::AudioLogoAd;
        std::string anchorPath;  // the scene element the logo is linked to (hidden at run time)
        AudioAdCorner logoCorner = AudioAdCorner::TopRight;
        int logoSize = 90;
        int logoXOffset = 15, logoYOffset = 15;
        Color logoMainColor{1, 1, 1, 1};
        Color logoBackgroundColor{0, 1, 0, 1};
        AudioAdCorner popupCorner = AudioAdCorner::BottomRight;
        int popupXOffset = 15, popupYOffset = 15;
        AudioAdRewardType rewardType = AudioAdRewardType::None;
        int rewardValue = 0;
        Color progressBarColor{1, 1, 1, 1};
        AudioAdButtonBehavior buttonBehavior = AudioAdButtonBehavior::Default;
        int buttonDelaySeconds = 5;
        AudioAdCorner bannerCorner = AudioAdCorner::TopRight;
    };

    struct Callbacks {
        std::function<void(bool available)> onAvailabilityChanged;
        std::function<void()> onShow, onClose, onClick, onReward;
        std::function<void(const std::string& country)> onImpression;
    };

    // The spot's length in seconds.
    static constexpr double kSpotSeconds = 6.0;

    static void SetInitializationCallback(std::function<void()> callback);
    // The key is checked for its GUID form only and never written anywhere.
    static void Initialize(const std::string& apiKey, const std::string& userId);
    static bool IsInitialized();
    static void SetLogLevel(AudioAdLogLevel level);
    static void RequestTrackingAuthorization();

    // Closes any unit and makes a new one; it becomes available a moment later.
    static void CreateAdUnit(const UnitSettings& settings);
    static void CloseAdUnit();
    static bool HasAdUnit();
    static const UnitSettings& Settings();
    static Callbacks& UnitCallbacks();
    static void ShowAdUnit();
    static void SetPause(bool paused);
    static bool Paused();

    // The spot now playing: its progress 0..1, or empty.
    static std::optional<float> Playing();
    // How many spots have started since the last Reset.
    static int PlayCount();

    static EventSink& Sink();
    static void Reset();
};
