/*
 * Loads and shows the game's interstitial, rewarded and banner ads and routes each result back to
 * the game. Start sets the unit ids and starts the SDK, whose initialized callback wires the ad
 * events and requests the first ads. A rewarded request leaves its placement key in messageSystem;
 * the reward, hidden and display-failed events read that key to find the requester, then clear it.
 * Full-screen ads pause time and sound until one of their closing events resumes them. Paid
 * revenue and view counts accumulate in the settings store and feed the attribution events.
 */
#include "services/ad_mediator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/attribution_service.h"
#include "platform/store/settings_store.h"
#include "services/ad_audience_segmentation.h"
#include "services/analytics_services.h"
#include "services/interstitial_logic.h"

namespace {

// Clears the static state when the engine resets its statics, so no outcome handler or unit id
// carries over from an earlier run.
const bool kStaticsRegistered = Statics::Register([] {
    AdMediator::Instance = nullptr;
    AdMediator::servedPlacements.clear();
    AdMediator::bannerInit = false;
    AdMediator::InterstitialAdUnitId.clear();
    AdMediator::RewardedAdUnitId.clear();
    AdMediator::BannerAdUnitId.clear();
});

// One row of the rewarded dispatch table: the placement key, the component that owns it (the
// reference on the mediator and the registered type), its two outcome operations and the value
// of the "Ads" design event sent on reward.
struct RewardedPlacement {
    const char* key;
    // A pointer to a member, so the constant table names the field while the reference itself is
    // read from the mediator at call time.
    GameObject* AdMediator::*owner;
    const char* typeName;
    // The operations are text resolved at call time, so they must match the method names
    // registered by the owner's type; a mismatch shows up only as a logged error.
    const char* success;
    const char* failure;
    const char* eventValue;
    bool oneOfMany;  // one of several components of its type: only the configured reference will do
};

// Keys are unique, but owners are not: TestDrive and GetOpponentCar share one window and differ in
// the operations they call, while Gift and FinishUI start from the same finish screen reference.
constexpr std::array<RewardedPlacement, 19> kRewardedPlacements = {{
    {"Gift", &AdMediator::finishUI, "Gift", "RewardedComplete", "RewardedFailed", "Rewarded:Gift", false},
    {"Upgrade-CarG0", &AdMediator::c0g0, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:CarG0", true},
    {"Upgrade-CarG1", &AdMediator::c0g1, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:CarG1", true},
    {"Upgrade-CarG2", &AdMediator::c0g2, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:CarG2", true},
    {"Upgrade-EngG0", &AdMediator::c1g0, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:EngG0", true},
    {"Upgrade-EngG1", &AdMediator::c1g1, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:EngG1", true},
    {"Upgrade-EngG2", &AdMediator::c1g2, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:EngG2", true},
    {"Upgrade-WheG0", &AdMediator::c2g0, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:WheG0", true},
    {"Upgrade-WheG1", &AdMediator::c2g1, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:WheG1", true},
    {"Upgrade-WheG2", &AdMediator::c2g2, "ButtonUpgradeParameters", "RewardedComplete", "RewardedFailed", "Rewarded:WheG2", true},
    {"TestDrive", &AdMediator::carOpponentWindow, "CarOpponentWindow", "RewardedTestDriveComplete", "RewardedFailedTestDrive",
     "Rewarded:TestDrive", false},
    {"GetOpponentCar", &AdMediator::carOpponentWindow, "CarOpponentWindow", "RewardedGetCarComplete", "RewardedFailedPrize",
     "Rewarded:GetOpponentCar", false},
    {"GetBoxMegaTruck", &AdMediator::megaTruckWindow, "CollectionWindow", "RewardedComplete", "RewardedFailed",
     "Rewarded:GetBoxMegaTruck", false},
    {"SaveGirl", &AdMediator::saveCowGirl, "SaveCowGirl", "RewardedComplete", "RewardedFailed", "Rewarded:HelpGirl", false},
    {"TestDriveSaveCar", &AdMediator::tryNewCarSaving, "TryNewCarSaving", "RewardedSaveCarComplete", "RewardedFailedSaveCar",
     "Rewarded:SaveTestDriveCar:", false},
    {"TestDriveStartLevel", &AdMediator::tryNewCar, "TryNewCar", "RewardedTestDriveComplete", "RewardedFailedTestDrive",
     "Rewarded:TestDriveStartLevel", false},
    {"BonusLevel", &AdMediator::levelBonus, "LevelBonus", "RewardedComplete", "RewardedFailed", "Rewarded:LevelBonus", false},
    {"FinishUI", &AdMediator::finishUI, "FinishUI", "RewardedComplete", "RewardedFailed", "Rewarded:Multy", false},
    {"Daily", &AdMediator::offlineRewardWindow, "OfflineRewardWindow", "RewardedComplete", "RewardedFailed", "Rewarded:Daily",
     false},
}};

// Returns null for an unknown key, and for the empty one that messageSystem holds between
// requests.
const RewardedPlacement* FindPlacement(const std::string& key) {
    for (const auto& p : kRewardedPlacements)
        if (key == p.key) return &p;
    return nullptr;
}

// The milestone events of the view counter: counts before the view (inclusive) -> gate, event.
struct ViewedAdsMilestone {
    int fromCount, toCount;
    const char* gateKey;
    const char* eventName;
};

// The count is taken before the view, so 9 means the tenth ad. Each row covers a range, so an
// event whose gate is still unset at the tenth ad goes out on a later view, up to a count of 18.
// The ranges must not overlap, because the first match ends the search.
constexpr std::array<ViewedAdsMilestone, 3> kViewedAdsMilestones = {{
    {9, 18, "AdsGate10", "10_Viewed_Ads"},
    {19, 28, "AdsGate20", "20_Viewed_Ads"},
    {29, 38, "AdsGate30", "30_Viewed_Ads"},
}};

// Marks that the three revenue totals exist; Start writes them as "0" while this key is missing.
constexpr const char* kRevenueCreatedKey = "ApplovinPVR";
constexpr const char* kRevenueInterKey = "RevIntAd";
constexpr const char* kRevenueRewardKey = "RevRewAd";
constexpr const char* kRevenueBannerKey = "RevBanAd";
constexpr const char* kAdsCountKey = "AdsCount";

// Revenue as decimal text, shortest form that reads back to the same float.
std::string DecimalText(float value) {
    // Large enough for any float in shortest form, so the "0" fallback is just a guard that
    // ParseDecimal can still read.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

float ParseDecimal(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: an empty string or "1.5x" is logged and counts as 0, so
    // that total starts again from zero.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Log::Error("AdMediator-Start-revenue text is not a number");
        return 0;
    }
    return value;
}

void SetMasterVolume(float volume) { AudioListener::volume = volume; }

}  // namespace

void AdMediator::Describe(Fields<AdMediator>& f) {
    f("interstitialLogic", &AdMediator::interstitialLogic);
    f("finishUI", &AdMediator::finishUI);
    f("c0g0", &AdMediator::c0g0);
    f("c0g1", &AdMediator::c0g1);
    f("c0g2", &AdMediator::c0g2);
    f("c1g0", &AdMediator::c1g0);
    f("c1g1", &AdMediator::c1g1);
    f("c1g2", &AdMediator::c1g2);
    f("c2g0", &AdMediator::c2g0);
    f("c2g1", &AdMediator::c2g1);
    f("c2g2", &AdMediator::c2g2);
    f("saveCowGirl", &AdMediator::saveCowGirl);
    f("offlineRewardWindow", &AdMediator::offlineRewardWindow);
    f("levelBonus", &AdMediator::levelBonus);
    f("megaTruckWindow", &AdMediator::megaTruckWindow);
    f("carOpponentWindow", &AdMediator::carOpponentWindow);
    f("tryNewCar", &AdMediator::tryNewCar);
    f("tryNewCarSaving", &AdMediator::tryNewCarSaving);
    f("isBannerShowing", &AdMediator::isBannerShowing);
    f("interstitialRetryAttempt", &AdMediator::interstitialRetryAttempt);
    f("rewardedRetryAttempt", &AdMediator::rewardedRetryAttempt);
    f("messageSystem", &AdMediator::messageSystem);
    f.Static("bannerInit", &AdMediator::bannerInit);
    f("revenueInterAds", &AdMediator::revenueInterAds);
    f("revenueRewardAds", &AdMediator::revenueRewardAds);
    f("revenueBannerAds", &AdMediator::revenueBannerAds);
    f.StaticMethod("RewardedIsReady", &AdMediator::RewardedIsReady);
    f.Method("ShowRewardedAd", &AdMediator::ShowRewardedAd);
    f.Method("ShowInterstitial", &AdMediator::ShowInterstitial);
    f.StaticMethod("InterIsReady", &AdMediator::InterIsReady);
    f.Method("ShowBanner", &AdMediator::ShowBanner);
    f.Method("HideBanner", &AdMediator::HideBanner);
    f.Method("ToggleBannerVisibility", &AdMediator::ToggleBannerVisibility);
}

void AdMediator::Start() {
    (void)kStaticsRegistered;
    // The unit ids come first, because the initialized callback loads ads and creates the banner
    // with them.
    InterstitialAdUnitId = AndroidInterstitialAdUnitId;
    RewardedAdUnitId = AndroidRewardedAdUnitId;
    BannerAdUnitId = AndroidBannerAdUnitId;
    Instance = this;

    auto alive = AliveToken();
    // Registered before InitializeSdk, so the event cannot be missed. The token is checked before
    // the component is touched, since the answer may arrive after it is destroyed.
    AdMediationService::SetSdkInitializedCallback([this, alive](const AdSdkConfiguration&) {
        if (*alive) OnSdkInitialized();
    });
    AdMediationService::SetSdkKey(MediationSdkKey);
    AdMediationService::InitializeSdk();

    if (!SettingsStore::HasKey(kRevenueCreatedKey)) {
        SettingsStore::SetString(kRevenueInterKey, "0");
        SettingsStore::SetString(kRevenueRewardKey, "0");
        SettingsStore::SetString(kRevenueBannerKey, "0");
        // Written after the three totals, so the mark is not set before they are in place.
        SettingsStore::SetInt(kRevenueCreatedKey, 1);
    }
    revenueInterAds = ParseDecimal(SettingsStore::GetString(kRevenueInterKey));
    revenueRewardAds = ParseDecimal(SettingsStore::GetString(kRevenueRewardKey));
    revenueBannerAds = ParseDecimal(SettingsStore::GetString(kRevenueBannerKey));
    Log::Info("RevAds = [INT] " + DecimalText(revenueInterAds));
    Log::Info("RevAds = [REW] " + DecimalText(revenueRewardAds));
    Log::Info("RevAds = [BAN] " + DecimalText(revenueBannerAds));

    StartRoutine(BannerAfterStart());
}

void AdMediator::OnDestroy() {
    // A component that is no longer the current instance leaves the callbacks alone, because they
    // may belong to its successor.
    if (Instance != this) return;
    Instance = nullptr;
    // The service outlives us; it must not call into a destroyed component.
    AdMediationService::SetSdkInitializedCallback({});
    AdMediationService::InterstitialCallbacks() = {};
    AdMediationService::RewardedCallbacks() = {};
    AdMediationService::BannerCallbacks() = {};
}

Routine AdMediator::BannerAfterStart() {
    co_await Wait::Seconds{kBannerDelay};
    // A toggle rather than a plain show, so the result depends on the value isBannerShowing has
    // when the delay ends.
    ToggleBannerVisibility();
}

void AdMediator::OnSdkInitialized() {
    auto alive = AliveToken();
    // Wraps a member function so that it runs only while this component is alive. The token is
    // captured by value and read at each event, not when the callback is set.
    auto guard = [this, alive](auto call) {
        return [this, alive, call](auto&&... args) {
            if (*alive) (this->*call)(args...);
        };
    };

    auto& inter = AdMediationService::InterstitialCallbacks();
    inter = {};
    inter.onLoaded = [guard](const std::string&, const AdInfo&) { guard(&AdMediator::OnInterstitialLoaded)(); };
    inter.onLoadFailed = [guard](const std::string&, const AdErrorInfo& e) {
        guard(&AdMediator::OnInterstitialLoadFailed)(e.code);
    };
    inter.onDisplayFailed = [guard](const std::string&, const AdErrorInfo& e, const AdInfo&) {
        guard(&AdMediator::OnInterstitialDisplayFailed)(e.code);
    };
    inter.onHidden = [guard](const std::string&, const AdInfo&) { guard(&AdMediator::OnInterstitialHidden)(); };
    inter.onDisplayed = [guard](const std::string&, const AdInfo&) { guard(&AdMediator::OnInterstitialDisplayed)(); };
    // Shared by all three ad kinds; OnRevenuePaid tells them apart by the format in the ad info.
    auto revenue = [this, alive](const std::string& adUnitId, const AdInfo& info) {
        if (*alive) OnRevenuePaid(info.adFormat, info.revenue, info.networkName, adUnitId, info.placement);
    };
    inter.onRevenuePaid = revenue;
    // Requested after the callbacks are set, so that even an immediate result reaches a handler.
    // The rewarded ad below follows the same order.
    LoadInterstitial();

    auto& rewarded = AdMediationService::RewardedCallbacks();
    rewarded = {};
    rewarded.onLoaded = [guard](const std::string&, const AdInfo&) { guard(&AdMediator::OnRewardedLoaded)(); };
    rewarded.onLoadFailed = [guard](const std::string&, const AdErrorInfo& e) {
        guard(&AdMediator::OnRewardedLoadFailed)(e.code);
    };
    rewarded.onDisplayFailed = [guard](const std::string&, const AdErrorInfo& e, const AdInfo&) {
        guard(&AdMediator::OnRewardedDisplayFailed)(e.code);
    };
    rewarded.onDisplayed = [guard](const std::string&, const AdInfo&) { guard(&AdMediator::OnRewardedDisplayed)(); };
    rewarded.onClicked = [guard](const std::string&, const AdInfo&) { guard(&AdMediator::OnRewardedClicked)(); };
    rewarded.onHidden = [guard](const std::string&, const AdInfo&) { guard(&AdMediator::OnRewardedHidden)(); };
    rewarded.onReceivedReward = [guard](const std::string&, const AdInfo&) {
        guard(&AdMediator::OnRewardedReceivedReward)();
    };
    rewarded.onRevenuePaid = revenue;
    LoadRewardedAd();

    AdMediationService::CreateBanner(BannerAdUnitId, BannerPosition::BottomCenter, "#000000");
    AdMediationService::BannerCallbacks() = {};
    AdMediationService::BannerCallbacks().onRevenuePaid = revenue;
    bannerInit = true;
}

bool AdMediator::RewardedIsReady() { return AdMediationService::IsRewardedAdReady(RewardedAdUnitId); }

bool AdMediator::InterIsReady() { return AdMediationService::IsInterstitialReady(InterstitialAdUnitId); }

void AdMediator::ShowRewardedAd(std::string key) {
    // The one link between this request and its later events. There is a single slot, so a new
    // request replaces a key that is still waiting.
    messageSystem = std::move(key);
    // Pausing before the show call matters: OnRewardedDisplayFailed takes a time scale of 0 as the
    // sign that someone is waiting for an answer.
    PauseForAd();
    AdMediationService::ShowRewardedAd(RewardedAdUnitId);
}

void AdMediator::ShowInterstitial(std::string state) {
    // The cooldown is tested before the ad, so the event below records each permitted opportunity,
    // including those where no interstitial is loaded.
    if (!interstitialLogic || !interstitialLogic->InterCooldownIsComplete()) return;
    AnalyticsServices::Instance().SendDesignEvent("Ads", "Interstitial:TechLaunch");
    if (!InterIsReady()) return;
    AdMediationService::ShowInterstitial(InterstitialAdUnitId);
    // The state affects analytics alone: any other value still shows the ad but sends no second
    // event.
    if (state == "Restart" || state == "LevelComplete" || state == "FailLevel")
        AnalyticsServices::Instance().SendDesignEvent("Ads", "Interstitial:" + state);
    PauseForAd();
    interstitialLogic->SetCooldown();
    // Counted when the ad is requested, whereas the audience tags wait for the displayed event.
    CountViewedAd(false);
}

void AdMediator::ShowBanner() { AdMediationService::ShowBanner(BannerAdUnitId); }

void AdMediator::HideBanner() { AdMediationService::HideBanner(BannerAdUnitId); }

void AdMediator::ToggleBannerVisibility() {
    if (isBannerShowing) HideBanner();
    else ShowBanner();
    // The flag changes here and not in ShowBanner or HideBanner, so callers who rely on toggling
    // should use this method throughout.
    isBannerShowing = !isBannerShowing;
}

void AdMediator::LoadInterstitial() { AdMediationService::LoadInterstitial(InterstitialAdUnitId); }

void AdMediator::LoadRewardedAd() { AdMediationService::LoadRewardedAd(RewardedAdUnitId); }

// Doubles the wait with each failure up to a ceiling: attempt 1 gives 2 seconds, attempt 3 gives
// 8, and from attempt 6 on it stays at 64.
float AdMediator::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void AdMediator::OnInterstitialLoaded() {
    Log::Info("Interstitial loaded");
    // A successful load ends the series, so the next failure waits 2 seconds again.
    interstitialRetryAttempt = 0;
}

void AdMediator::OnInterstitialLoadFailed(int errorCode) {
    ++interstitialRetryAttempt;
    const float delay = RetryDelay(interstitialRetryAttempt);
    Log::Info("Interstitial failed to load with error code: " + std::to_string(errorCode));
    // Scaled time: the retry waits while a full-screen ad has the game paused.
    Invoke("LoadInterstitial", [this] { LoadInterstitial(); }, delay);
}

void AdMediator::OnInterstitialDisplayed() {
    if (AdAudienceSegmentation::Instance) AdAudienceSegmentation::Instance->WatchedInterstitial();
}

void AdMediator::OnInterstitialHidden() {
    Log::Info("Interstitial dismissed");
    ResumeAfterAd();
    // The shown ad is used up, so the next one is requested at once; a failed display does the
    // same.
    LoadInterstitial();
}

void AdMediator::OnInterstitialDisplayFailed(int errorCode) {
    Log::Info("Interstitial failed to display with error code: " + std::to_string(errorCode));
    ResumeAfterAd();
    LoadInterstitial();
}

void AdMediator::OnRewardedLoaded() {
    Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdMediator::OnRewardedLoadFailed(int errorCode) {
    ++rewardedRetryAttempt;
    const float delay = RetryDelay(rewardedRetryAttempt);
    Log::Info("Rewarded ad failed to load with error code: " + std::to_string(errorCode));
    Invoke("LoadRewardedAd", [this] { LoadRewardedAd(); }, delay);
}

void AdMediator::OnRewardedDisplayed() { Log::Info("Rewarded ad displayed"); }

void AdMediator::OnRewardedClicked() { Log::Info("Rewarded ad clicked"); }

void AdMediator::OnRewardedReceivedReward() {
    // The game resumes before the outcome runs, so the requester starts its reward with time
    // moving again.
    ResumeAfterAd();
    // A watched video restarts the interstitial cooldown as well, so an interstitial does not
    // follow straight after it.
    if (interstitialLogic) interstitialLogic->SetCooldown();
    CallRewardedSuccess(messageSystem);
    // Cleared once the reward is handed out, so that the hidden event that follows does not report
    // the same video as failed.
    messageSystem.clear();
    Log::Info("Rewarded ad received reward");
    CountViewedAd(true);
}

void AdMediator::OnRewardedHidden() {
    ResumeAfterAd();
    // A key still present here means the video closed without a reward. After a reward it is
    // empty, and just the resume and the next load remain.
    if (!messageSystem.empty()) CallRewardedFailure(messageSystem);
    messageSystem.clear();
    Log::Info("Rewarded ad dismissed");
    LoadRewardedAd();
}

void AdMediator::OnRewardedDisplayFailed(int errorCode) {
    Log::Info("Rewarded ad failed to display with error code: " + std::to_string(errorCode));
    // Only a video the game paused for had a requester waiting on it.
    if (Time::timeScale == 0) {
        ResumeAfterAd();
        CallRewardedFailure(messageSystem);
    }
    // Cleared on both paths, so a later event cannot answer an old request.
    messageSystem.clear();
    LoadRewardedAd();
}

void AdMediator::OnRevenuePaid(std::string_view format, double revenue, const std::string& networkName,
                               const std::string& adUnitIdentifier, const std::string& placement) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (!(revenue > 0)) return;
    AttributionService::LogAdRevenue({revenue, AdMediationService::SdkConfiguration().countryCode, networkName,
                                      adUnitIdentifier, std::string(format), placement});
    // A format other than these three is still reported above but enters none of the stored
    // totals.
    if (format == "INTER") {
        revenueInterAds += static_cast<float>(revenue);
        SaveRevenue(kRevenueInterKey, revenueInterAds);
    } else if (format == "REWARDED") {
        revenueRewardAds += static_cast<float>(revenue);
        SaveRevenue(kRevenueRewardKey, revenueRewardAds);
    } else if (format == "BANNER") {
        revenueBannerAds += static_cast<float>(revenue);
        SaveRevenue(kRevenueBannerKey, revenueBannerAds);
    }
}

// Saved at every paid ad. The text reads back to the same float, so repeated saving and loading
// does not shift the total.
void AdMediator::SaveRevenue(const char* key, float value) { SettingsStore::SetString(key, DecimalText(value)); }

Component* AdMediator::RewardedTarget(const std::string& key) {
    const RewardedPlacement* p = FindPlacement(key);
    if (!p) return nullptr;
    GameObject* owner = this->*(p->owner);
    if (std::string_view(p->key) == "Gift") {
        // The gift is the finish screen's; the finish screen names it in its "gift" field. The
        // finish screen stands above the ad service, which reaches it by name for that reason.
        Component* finish = owner ? RegisteredCall::Find(owner, "FinishUI") : RegisteredCall::FindAnywhere("FinishUI");
        if (Component* c = RegisteredCall::Find(RegisteredCall::ReferenceOf(finish, "FinishUI", "gift"), "Gift")) return c;
        return RegisteredCall::FindAnywhere("Gift");
    }
    // A configured owner is final: if it lacks the component, no wider search follows.
    if (owner) return RegisteredCall::Find(owner, p->typeName);
    // Nine buttons share the type ButtonUpgradeParameters, so a search by type could reward the
    // wrong upgrade. Such a placement without its reference gets no target, while the others may
    // be found anywhere.
    return p->oneOfMany ? nullptr : RegisteredCall::FindAnywhere(p->typeName);
}

// Lets a component receive its outcome directly instead of by registered name. A later call for
// the same key replaces the earlier one, and the owner need not unregister, because its alive
// token is checked before use. SaveCowGirl does this for "SaveGirl".
void AdMediator::ServeRewarded(const std::string& key, const Component& owner, std::function<void(bool)> outcome) {
    servedPlacements[key] = ServedPlacement{owner.AliveToken(), std::move(outcome)};
}

void AdMediator::CallRewarded(const std::string& key, bool success) {
    const RewardedPlacement* p = FindPlacement(key);
    // The table decides which keys exist: one that is served but has no row is ignored.
    if (!p) return;
    if (auto served = servedPlacements.find(key); served != servedPlacements.end()) {
        if (served->second.alive && *served->second.alive) {
            auto outcome = served->second.outcome;  // a copy: the outcome may serve the key anew
            outcome(success);
            return;
        }
        // The owner is gone, so the entry is dropped and the call falls through to the lookup by
        // registered type, which may find a newer component.
        servedPlacements.erase(served);
    }
    Component* target = RewardedTarget(key);
    if (!target) {
        Log::Error(std::string("Component '") + p->typeName + "' is null");
        return;
    }
    const char* method = success ? p->success : p->failure;
    std::string error;
    if (!RegisteredCall::Call(target, p->typeName, method, Json::array(), error))
        Log::Error(std::string("AdMediator-") + p->typeName + "." + method + " failed: " + error);
}

void AdMediator::CallRewardedSuccess(const std::string& key) {
    const RewardedPlacement* p = FindPlacement(key);
    if (!p) return;
    CallRewarded(key, true);
    // Sent after the outcome and even when no target was found, so it counts rewards received
    // rather than rewards delivered.
    AnalyticsServices::Instance().SendDesignEvent("Ads", RewardedEventValue(key));
}

void AdMediator::CallRewardedFailure(const std::string& key) { CallRewarded(key, false); }

std::string AdMediator::RewardedEventValue(const std::string& key) {
    const RewardedPlacement* p = FindPlacement(key);
    if (!p) return {};
    std::string value = p->eventValue;
    // The car index completes the value, which is why its table entry ends in a colon: index 3
    // gives "Rewarded:SaveTestDriveCar:3".
    if (key == "TestDriveSaveCar") value += std::to_string(SettingsStore::GetInt("CarTestDriveIndex"));
    return value;
}

void AdMediator::CountViewedAd(bool rewarded) {
    const int count = SettingsStore::GetInt(kAdsCountKey);
    SettingsStore::SetInt(kAdsCountKey, count + 1);
    if (rewarded && AdAudienceSegmentation::Instance) AdAudienceSegmentation::Instance->WatchedRewardedAds();
    for (const auto& m : kViewedAdsMilestones) {
        if (count < m.fromCount || count > m.toCount) continue;
        // The gate makes each milestone a one-time event: once the tenth ad has sent it, counts 10
        // to 18 end here.
        if (SettingsStore::GetInt(m.gateKey) == 1) return;
        // The revenue sent is the stored total over all three ad kinds, not the income of this
        // view.
        AttributionService::SendEvent(m.eventName, {{"af_currency", "USD"},
                                                    {"af_revenue", DecimalText(revenueInterAds + revenueRewardAds +
                                                                               revenueBannerAds)}});
        SettingsStore::SetInt(m.gateKey, 1);
        return;
    }
}

// Silences the game, tells listeners and stops scaled time; ResumeAfterAd undoes the last two at
// once and leaves the sound to SoundReturn.
void AdMediator::PauseForAd() {
    SetMasterVolume(0);
    pausedForAd.Emit(true);
    Time::timeScale = 0;
}

// May run twice for one video, at the reward and again when it hides; both runs set the same
// values.
void AdMediator::ResumeAfterAd() {
    pausedForAd.Emit(false);
    Time::timeScale = 1;
    StartRoutine(SoundReturn());
}

Routine AdMediator::SoundReturn() {
    co_await Wait::Seconds{kSoundReturnDelay};
    // Sets time, volume and the signal together, so the game is fully running by the time the
    // sound is back.
    Time::timeScale = 1;
    SetMasterVolume(1);
    pausedForAd.Emit(false);
}
