/*
 * Simulates an ad service with one shared state record and delayed calls through
 * ServiceDispatcher. Loads are dropped until InitializeSdk has finished its delay. A load then
 * fills the one unit of its format, Show uses that unit up and puts the ad in the single showing
 * slot, and Played, CloseAd or both lead to EndShowing, which empties the slot and posts the
 * hidden and reward callbacks. The banner runs apart from this: ApplyBanner derives its visibility
 * from two flags and BannerRevenue repeats while it is visible. Steps are recorded in the event
 * sink as they happen, so a record can precede its callback.
 */
#include "platform/services/ad_mediation_service.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/event_sink.h"
#include "platform/services/service_dispatcher.h"

namespace {

// A load request moves Idle to Loading, and its outcome leads to Loaded or back to Idle. A show,
// or a fill switched off, takes Loaded back to Idle.
enum class UnitState { Idle, Loading, Loaded };

// One unit serves a whole format, so adUnitId is the id of the last load that was accepted, not a
// key among several units.
struct Unit {
    UnitState state = UnitState::Idle;
    std::string adUnitId;
    // The load in flight, kept so that Reset can cancel it; 0 when there is none.
    ServiceDispatcher::CallbackId pending = 0;
};

// Holds the service's state apart from behaviour in one value, which lets Reset restore the
// defaults with a single assignment.
struct State {
    bool initialized = false;
    bool initializing = false;
    std::function<void(const AdSdkConfiguration&)> onInitialized;
    AdMediationService::Callbacks interstitialCallbacks;
    AdMediationService::Callbacks rewardedCallbacks;
    AdMediationService::Callbacks bannerCallbacks;
    Unit interstitial;
    Unit rewarded;
    // Shared by interstitial and rewarded ads: while it is filled, a show of either format fails.
    std::optional<AdMediationService::Showing> showing;
    ServiceDispatcher::CallbackId showingTimer = 0;
    bool bannerCreated = false;
    // What the game last asked for, kept apart from bannerVisible because the banner may not be
    // created yet.
    bool bannerWanted = false;
    bool bannerVisible = false;
    std::string bannerAdUnitId;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    std::string bannerBackground;
    ServiceDispatcher::CallbackId bannerRevenueTimer = 0;
    std::vector<std::string> keywords;
};

State state;

// Exists for its initialiser, which registers Reset with Statics; nothing depends on the value.
const bool kStaticsRegistered = Statics::Register(&AdMediationService::Reset);

const char* FormatName(AdUnitFormat format) {
    switch (format) {
        case AdUnitFormat::Interstitial: return "INTER";
        case AdUnitFormat::Rewarded: return "REWARDED";
        case AdUnitFormat::Banner: return "BANNER";
    }
    return "";
}

// A banner has no unit and would get the interstitial one here, so callers that can be handed a
// banner must rule it out first.
Unit& UnitOf(AdUnitFormat format) { return format == AdUnitFormat::Rewarded ? state.rewarded : state.interstitial; }

AdMediationService::Callbacks& CallbacksOf(AdUnitFormat format) {
    switch (format) {
        case AdUnitFormat::Interstitial: return state.interstitialCallbacks;
        case AdUnitFormat::Rewarded: return state.rewardedCallbacks;
        case AdUnitFormat::Banner: return state.bannerCallbacks;
    }
    return state.bannerCallbacks;
}

double RevenueOf(AdUnitFormat format) {
    const auto& b = AdMediationService::behaviour;
    switch (format) {
        case AdUnitFormat::Interstitial: return b.interstitialRevenue;
        case AdUnitFormat::Rewarded: return b.rewardedRevenue;
        case AdUnitFormat::Banner: return b.bannerRevenue;
    }
    return 0;
}

// The revenue is read at this moment, so an info captured for a later callback keeps the amount
// valid when it was made.
AdInfo InfoOf(AdUnitFormat format, const std::string& adUnitId, const std::string& placement) {
    return {adUnitId, FormatName(format), "Mudline House Ads", placement, RevenueOf(format)};
}

// The entries of extra follow name and format, and one with the same key would replace the earlier
// value.
void Record(const char* what, AdUnitFormat format, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json event = EventSink::Stamped();
    event["name"] = what;
    event["format"] = FormatName(format);
    for (auto& [key, value] : extra.items()) event[key] = value;
    AdMediationService::Sink().Append(event);
}

// Every callback goes through the dispatcher: the game hears the service in a later frame, on its
// own thread, and a callback may freely call the service again.
void Deliver(std::function<void()> call) { ServiceDispatcher::Post(std::move(call)); }

// The slot is looked up when the call runs, not when it is posted. A callback set in between is
// therefore the one that is called, and after a Reset the slot is empty until the game fills it
// again.
void DeliverAd(AdUnitFormat format, AdMediationService::AdCallback AdMediationService::Callbacks::*slot,
               const AdInfo& info) {
    Deliver([format, slot, info] {
        const auto& callback = CallbacksOf(format).*slot;
        if (callback) callback(info.adUnitIdentifier, info);
    });
}

void DeliverDisplayFailed(AdUnitFormat format, const AdInfo& info) {
    Record("display_failed", format, {{"code", AdMediationService::kDisplayFailedErrorCode}});
    Deliver([format, info] {
        const auto& callback = CallbacksOf(format).onDisplayFailed;
        if (callback) callback(info.adUnitIdentifier, {AdMediationService::kDisplayFailedErrorCode, "Ad display failed"}, info);
    });
}

void Load(AdUnitFormat format, const std::string& adUnitId) {
    (void)kStaticsRegistered;
    Unit& unit = UnitOf(format);
    // A real service ignores a load while one is loading or loaded.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    unit.adUnitId = adUnitId;
    // The fill is read when the delay is over, so a change made while the unit is loading still
    // decides the outcome.
    unit.pending = ServiceDispatcher::Post([format] {
        Unit& u = UnitOf(format);
        // Cleared before the game's callback runs, because a load started from within that
        // callback stores its own id here.
        u.pending = 0;
        const bool fill = format == AdUnitFormat::Rewarded ? AdMediationService::behaviour.rewardedFill
                                                           : AdMediationService::behaviour.interstitialFill;
        // A copy, since a new load from within the callback would overwrite u.adUnitId.
        const std::string id = u.adUnitId;
        if (fill) {
            u.state = UnitState::Loaded;
            Record("loaded", format);
            const auto& callback = CallbacksOf(format).onLoaded;
            if (callback) callback(id, InfoOf(format, id, {}));
        } else {
            // Back to Idle before the callback, otherwise a retry made directly from onLoadFailed
            // would be ignored as a load in progress.
            u.state = UnitState::Idle;
            Record("load_failed", format, {{"code", AdMediationService::kNoFillErrorCode}});
            const auto& callback = CallbacksOf(format).onLoadFailed;
            if (callback) callback(id, {AdMediationService::kNoFillErrorCode, "No Fill"});
        }
    }, AdMediationService::behaviour.loadSeconds);
}

// The common end of a full-screen ad, reached from CloseAd or from Played. A call with nothing on
// screen does nothing, so one ad cannot be ended twice.
void EndShowing(AdOutcome outcome) {
    if (!state.showing) return;
    ServiceDispatcher::Cancel(state.showingTimer);
    state.showingTimer = 0;
    // Copied out before the slot is emptied, as the info below still needs the format, id and
    // placement.
    AdMediationService::Showing shown = *state.showing;
    state.showing.reset();
    const AdInfo info = InfoOf(shown.format, shown.adUnitId, shown.placement);
    // A rewarded ad that ends with Reward pays; an interstitial with the same outcome does not,
    // nor does a rewarded one that ends with Close.
    const bool pays = shown.format == AdUnitFormat::Rewarded && outcome == AdOutcome::Reward;
    Record("hidden", shown.format, {{"rewarded", pays}});
    if (pays && !AdMediationService::behaviour.rewardAfterHidden)
        DeliverAd(shown.format, &AdMediationService::Callbacks::onReceivedReward, info);
    DeliverAd(shown.format, &AdMediationService::Callbacks::onHidden, info);
    if (pays && AdMediationService::behaviour.rewardAfterHidden)
        DeliverAd(shown.format, &AdMediationService::Callbacks::onReceivedReward, info);
}

void Played() {
    // The timer has just fired, so its id no longer stands for anything to cancel.
    state.showingTimer = 0;
    if (!state.showing) return;
    // The outcome is read at the end of the ad, so a change of next while it plays still counts.
    if (AdMediationService::behaviour.endsByItself) {
        EndShowing(AdMediationService::behaviour.next);
        return;
    }
    // In a window the player watched to the end; the ad waits for the close button, and a rewarded
    // one pays with the close, so the game stays paused behind it until then.
    state.showing->played = true;
    Record("played", state.showing->format);
}

void Show(AdUnitFormat format, const std::string& adUnitId, const std::string& placement) {
    Unit& unit = UnitOf(format);
    const AdInfo info = InfoOf(format, adUnitId, placement);
    // A failed show leaves an ad already on screen alone, but spends the loaded unit it was asked
    // for. With an interstitial showing, for example, a show of a loaded rewarded ad turns the
    // rewarded unit Idle and reports a display failure.
    if (unit.state != UnitState::Loaded || state.showing || AdMediationService::behaviour.next == AdOutcome::Fail) {
        // A failed display uses the ad up.
        if (unit.state == UnitState::Loaded) unit.state = UnitState::Idle;
        DeliverDisplayFailed(format, info);
        return;
    }
    // The unit is free as soon as its ad appears, so the game can load the next one while this one
    // plays.
    unit.state = UnitState::Idle;
    // A negative adSeconds counts as 0, so the length is usable both as a timer delay and in the
    // countdown.
    state.showing = AdMediationService::Showing{format, adUnitId, placement, ServiceDispatcher::Now(),
                                                 std::max(0.0, AdMediationService::behaviour.adSeconds)};
    Record("displayed", format, {{"placement", placement}});
    DeliverAd(format, &AdMediationService::Callbacks::onDisplayed, info);
    // Revenue is reported with the display and does not depend on how the ad ends.
    DeliverAd(format, &AdMediationService::Callbacks::onRevenuePaid, info);
    state.showingTimer = ServiceDispatcher::Post(&Played, state.showing->length);
}

// Already runs from the dispatcher, so it calls the game directly, then posts itself again. With
// the default of 30 seconds a visible banner pays shortly after it appears and then about every
// half minute.
void BannerRevenue() {
    // A hidden banner ends the chain here; ApplyBanner starts a new one at the next show.
    if (!state.bannerVisible) return;
    const AdInfo info = InfoOf(AdUnitFormat::Banner, state.bannerAdUnitId, {});
    const auto& callback = state.bannerCallbacks.onRevenuePaid;
    if (callback) callback(info.adUnitIdentifier, info);
    state.bannerRevenueTimer = ServiceDispatcher::Post(&BannerRevenue, AdMediationService::behaviour.bannerRefreshSeconds);
}

void ApplyBanner() {
    const bool visible = state.bannerCreated && state.bannerWanted;
    // Without a change nothing is recorded and the running revenue timer keeps its rhythm, so
    // repeated show or hide calls have no effect.
    if (visible == state.bannerVisible) return;
    state.bannerVisible = visible;
    Record(visible ? "banner_shown" : "banner_hidden", AdUnitFormat::Banner);
    ServiceDispatcher::Cancel(state.bannerRevenueTimer);
    state.bannerRevenueTimer = visible ? ServiceDispatcher::Post(&BannerRevenue) : 0;
}

}  // namespace

void AdMediationService::SetSdkKey(const std::string& key) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold.
    const bool ofForm = key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    // A key of another form only causes this warning; start-up goes on regardless.
    if (!ofForm) Log::Warning("AdMediationService-SetSdkKey-the application key is not of the expected form");
}

void AdMediationService::SetSdkInitializedCallback(std::function<void(const AdSdkConfiguration&)> callback) {
    state.onInitialized = std::move(callback);
}

void AdMediationService::InitializeSdk() {
    (void)kStaticsRegistered;
    // Repeated calls, during the delay or after it, do not start a second initialisation or a
    // second callback.
    if (state.initialized || state.initializing) return;
    state.initializing = true;
    ServiceDispatcher::Post([] {
        // Both flags are settled before the game's callback, so a load requested from inside it is
        // accepted.
        state.initializing = false;
        state.initialized = true;
        Record("initialized", AdUnitFormat::Banner, {{"country", behaviour.countryCode}});
        if (state.onInitialized) state.onInitialized(SdkConfiguration());
    }, behaviour.initSeconds);
}

bool AdMediationService::IsInitialized() { return state.initialized; }

// Built from behaviour at each call, so it answers before initialisation too and follows later
// changes.
AdSdkConfiguration AdMediationService::SdkConfiguration() { return {behaviour.countryCode, behaviour.consentRegion}; }

AdMediationService::Callbacks& AdMediationService::InterstitialCallbacks() { return state.interstitialCallbacks; }
AdMediationService::Callbacks& AdMediationService::RewardedCallbacks() { return state.rewardedCallbacks; }
AdMediationService::Callbacks& AdMediationService::BannerCallbacks() { return state.bannerCallbacks; }

void AdMediationService::LoadInterstitial(const std::string& adUnitId) {
    // A load before initialisation is dropped without any callback; the game has to ask again
    // afterwards.
    if (state.initialized) Load(AdUnitFormat::Interstitial, adUnitId);
}

bool AdMediationService::IsInterstitialReady(const std::string& adUnitId) {
    // Ready only for the id that was loaded: a loaded unit answers false when asked about another
    // id.
    return state.interstitial.state == UnitState::Loaded && state.interstitial.adUnitId == adUnitId;
}

void AdMediationService::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(AdUnitFormat::Interstitial, adUnitId, placement);
}

void AdMediationService::LoadRewardedAd(const std::string& adUnitId) {
    if (state.initialized) Load(AdUnitFormat::Rewarded, adUnitId);
}

bool AdMediationService::IsRewardedAdReady(const std::string& adUnitId) {
    return state.rewarded.state == UnitState::Loaded && state.rewarded.adUnitId == adUnitId;
}

void AdMediationService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(AdUnitFormat::Rewarded, adUnitId, placement);
}

void AdMediationService::CreateBanner(const std::string& adUnitId, BannerPosition position,
                                      const std::string& backgroundColor) {
    // The banner's fields are all set before ApplyBanner runs. Creating again while it is visible
    // replaces them without a new shown event.
    state.bannerCreated = true;
    state.bannerAdUnitId = adUnitId;
    state.bannerPosition = position;
    state.bannerBackground = backgroundColor;
    ApplyBanner();
}

// There is a single banner, so the id is not looked at.
void AdMediationService::ShowBanner(const std::string&) {
    state.bannerWanted = true;
    ApplyBanner();
}

void AdMediationService::HideBanner(const std::string&) {
    state.bannerWanted = false;
    ApplyBanner();
}

bool AdMediationService::BannerVisible() { return state.bannerVisible; }
BannerPosition AdMediationService::BannerPlace() { return state.bannerPosition; }
std::string AdMediationService::BannerBackground() { return state.bannerBackground; }

void AdMediationService::SetTargetingKeywords(const std::vector<std::string>& keywords) {
    state.keywords = keywords;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& k : keywords) list.push_back(k);
    Record("keywords", AdUnitFormat::Banner, {{"keywords", list}});
}

const std::vector<std::string>& AdMediationService::TargetingKeywords() { return state.keywords; }

// Refers to the live slot, which empties when the ad ends; copy what must outlast it.
const std::optional<AdMediationService::Showing>& AdMediationService::OnScreen() { return state.showing; }

double AdMediationService::SecondsLeft() {
    if (!state.showing || state.showing->played) return 0;
    // An ad of 3 seconds started at 10.0 has 1.8 left at 11.2. A clock already past the end gives
    // 0, not a negative value.
    return std::max(0.0, state.showing->startedAt + state.showing->length - ServiceDispatcher::Now());
}

void AdMediationService::CloseAd() {
    if (!state.showing) return;
    // Closed before its end, an ad pays nothing.
    EndShowing(state.showing->played ? AdOutcome::Reward : AdOutcome::Close);
}

// A click is recorded and reported but leaves the ad on screen with its countdown running.
void AdMediationService::ClickAd() {
    if (!state.showing) return;
    Record("clicked", state.showing->format);
    DeliverAd(state.showing->format, &Callbacks::onClicked,
              InfoOf(state.showing->format, state.showing->adUnitId, state.showing->placement));
}

bool AdMediationService::Loaded(AdUnitFormat format) {
    // The banner is excluded first, as UnitOf would answer with the interstitial's state.
    return format != AdUnitFormat::Banner && UnitOf(format).state == UnitState::Loaded;
}

bool AdMediationService::Loading(AdUnitFormat format) {
    return format != AdUnitFormat::Banner && UnitOf(format).state == UnitState::Loading;
}

void AdMediationService::SetFill(AdUnitFormat format, bool fill) {
    if (format == AdUnitFormat::Banner) return;
    (format == AdUnitFormat::Rewarded ? behaviour.rewardedFill : behaviour.interstitialFill) = fill;
    Unit& unit = UnitOf(format);
    // A unit still loading is left alone, since its load reads the fill when the delay ends and
    // then fails by itself.
    if (fill || unit.state != UnitState::Loaded) return;
    unit.state = UnitState::Idle;
    const std::string id = unit.adUnitId;
    // The "expired" mark tells a withdrawn ad from a load that found no fill.
    Record("load_failed", format, {{"code", kNoFillErrorCode}, {"expired", true}});
    Deliver([format, id] {
        const auto& callback = CallbacksOf(format).onLoadFailed;
        if (callback) callback(id, {kNoFillErrorCode, "No Fill"});
    });
}

const char* AdMediationService::OutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Reward: return "reward";
        case AdOutcome::Close: return "close";
        case AdOutcome::Fail: return "fail";
    }
    return "";
}

// The inverse of OutcomeName. The match is exact, so "close" gives Close while "Close" gives
// nothing.
std::optional<AdOutcome> AdMediationService::OutcomeFromName(const std::string& name) {
    for (AdOutcome o : {AdOutcome::Reward, AdOutcome::Close, AdOutcome::Fail})
        if (name == OutcomeName(o)) return o;
    return std::nullopt;
}

EventSink& AdMediationService::Sink() {
    static EventSink sink("ads", "ads-events.jsonl");
    return sink;
}

// The timers are cancelled first because the assignment below wipes the ids needed to do so. The
// behaviour returns to its defaults as well, so settings made earlier have to be applied again.
void AdMediationService::Reset() {
    ServiceDispatcher::Cancel(state.interstitial.pending);
    ServiceDispatcher::Cancel(state.rewarded.pending);
    ServiceDispatcher::Cancel(state.showingTimer);
    ServiceDispatcher::Cancel(state.bannerRevenueTimer);
    state = State{};
    behaviour = AdServiceBehaviour{};
    Sink().Clear();
}
