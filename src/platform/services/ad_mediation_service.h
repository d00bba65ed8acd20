#pragma once

// The ad mediation service as the game sees it: rewarded and interstitial units that load, report
// ready, show full screen and call back; a banner strip; targeting keywords; the configuration it
// reports after start-up (country, consent region). This stand-in fills units after a delay, or
// fails them with an error code while the fill is "empty", and shows its ads on the AdOverlayView
// of the scene. Every callback arrives on the main thread through ServiceDispatcher, in the order a
// real service gives them. Static, process-wide.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class EventSink;

enum class AdUnitFormat { Interstitial, Rewarded, Banner };
// What the next full-screen shows do: play to the end (a rewarded one pays), be closed early, or fail
// to display.
enum class AdOutcome { Reward, Close, Fail };
enum class BannerPosition { TopCenter, BottomCenter };

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars; -1 before the revenue is known
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdSdkConfiguration {
    std::string countryCode;
    bool consentDialogApplies = false;  // the player lives in a region that needs the consent dialog
};

// The stand-in's behaviour: command-line flags set it at start, the driver's "ads" command later.
struct AdServiceBehaviour {
    bool rewardedFill = true;      // false: loads fail with kNoFillErrorCode
    bool interstitialFill = true;
    AdOutcome next = AdOutcome::Reward;  // holds until changed
    double initSeconds = 0.5;      // from InitializeSdk to the initialised callback
    double loadSeconds = 1.0;      // from a load request to its outcome
    double adSeconds = 3.0;        // how long a full-screen ad plays
    bool endsByItself = false;     // headless runs: the ad ends after adSeconds with `next`
    bool rewardAfterHidden = false;  // some networks pay after the player is back in the game
    std::string countryCode = "US";
    bool consentRegion = false;
    double interstitialRevenue = 0.0042;
    double rewardedRevenue = 0.0125;
    double bannerRevenue = 0.0003;
    double bannerRefreshSeconds = 30;
};

class AdMediationService {
public:
    using AdCallback = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
    using ErrorCallback = std::function<void(const std::string& adUnitId, const AdErrorInfo& error)>;

    // One format's callbacks; an empty one is not called.
    struct Callbacks {
        AdCallback onLoaded;
        ErrorCallback onLoadFailed;
        AdCallback onDisplayed;
        std::function<void(const std::string& adUnitId, const AdErrorInfo& error, const AdInfo& info)> onDisplayFailed;
        AdCallback onClicked;
        AdCallback onHidden;
        AdCallback onReceivedReward;  // rewarded only
        AdCallback onRevenuePaid;
    };

    static inline AdServiceBehaviour behaviour;

    // The stand-in's error codes: no fill on load, and a display that did not happen.
    static constexpr int kNoFillErrorCode = 204;
    static constexpr int kDisplayFailedErrorCode = -4205;

    // A full-screen ad on screen, as the overlay draws it.
    struct Showing {
        AdUnitFormat format = AdUnitFormat::Interstitial;
        std::string adUnitId;
        std::string placement;
        double startedAt = 0;   // ServiceDispatcher clock
        double length = 0;
        bool played = false;  // the countdown ran out (in a window: it waits for the close button)
    };

    // Start-up. The key is checked for its form only and never written anywhere.
    static void SetSdkKey(const std::string& key);
    static void SetSdkInitializedCallback(std::function<void(const AdSdkConfiguration&)> callback);
    static void InitializeSdk();
    static bool IsInitialized();
    static AdSdkConfiguration SdkConfiguration();

    static Callbacks& InterstitialCallbacks();
    static Callbacks& RewardedCallbacks();
    static Callbacks& BannerCallbacks();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {});
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {});

    // The banner strip: created once, then shown and hidden. A show asked before the creation is
    // kept and applied when the banner exists.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position, const std::string& backgroundColor);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static bool BannerVisible();
    static BannerPosition BannerPlace();
    static std::string BannerBackground();

    static void SetTargetingKeywords(const std::vector<std::string>& keywords);
    static const std::vector<std::string>& TargetingKeywords();

    // The full-screen ad on screen, if any.
    static const std::optional<Showing>& OnScreen();
    // Seconds left on its countdown (0 once played).
    static double SecondsLeft();
    // The player's close button: a rewarded ad closed before its end pays nothing; one watched to the
    // end pays now, before or after the hidden callback as the network does.
    static void CloseAd();
    // The player taps the ad itself.
    static void ClickAd();

    // Whether a unit of that format is loaded, or on its way.
    static bool Loaded(AdUnitFormat format);
    static bool Loading(AdUnitFormat format);
    // Switches the fill; "empty" also withdraws a loaded ad, which the service reports as a failed
    // refresh (so the game's back-off takes over).
    static void SetFill(AdUnitFormat format, bool fill);

    static const char* OutcomeName(AdOutcome outcome);
    static std::optional<AdOutcome> OutcomeFromName(const std::string& name);

    // What the service did (loads, shows, outcomes, revenue), to <data dir>/ads-events.jsonl.
    static EventSink& Sink();
    static void Reset();
};
