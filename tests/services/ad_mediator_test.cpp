#include "services/ad_mediator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ab_testing.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/service_dispatcher.h"
#include "platform/store/settings_store.h"
#include "services/ad_audience_segmentation.h"
#include "services/interstitial_logic.h"
#include "vehicle/accelerator.h"

namespace {

// What the placement owners heard, as "Object:Type.Method".
std::vector<std::string> calls;

// Stands in for a placement owner of another folder: registered under that folder's type name
// with every outcome operation the dispatch table uses.
template <int N>
struct Owner : Component {
    // Static per instantiation: Owner<0> and Owner<1> are separate types with separate names,
    // which lets one template stand for ten placement types.
    static inline const char* typeName = "";
    GameObject* gift = nullptr;  // FinishUI names its gift here

    // On an object "Finish", Owner<0> records "Finish:FinishUI.RewardedComplete", so a check
    // covers the object, the type and the method at once.
    void Record(const char* method) { calls.push_back(gameObject()->name + ":" + typeName + "." + method); }
    void RewardedComplete() { Record("RewardedComplete"); }
    void RewardedFailed() { Record("RewardedFailed"); }
    void RewardedTestDriveComplete() { Record("RewardedTestDriveComplete"); }
    void RewardedFailedTestDrive() { Record("RewardedFailedTestDrive"); }
    void RewardedGetCarComplete() { Record("RewardedGetCarComplete"); }
    void RewardedFailedPrize() { Record("RewardedFailedPrize"); }
    void RewardedSaveCarComplete() { Record("RewardedSaveCarComplete"); }
    void RewardedFailedSaveCar() { Record("RewardedFailedSaveCar"); }

    static void Describe(Fields<Owner>& f) {
        f("gift", &Owner::gift);
        f.Method("RewardedComplete", &Owner::RewardedComplete);
        f.Method("RewardedFailed", &Owner::RewardedFailed);
        f.Method("RewardedTestDriveComplete", &Owner::RewardedTestDriveComplete);
        f.Method("RewardedFailedTestDrive", &Owner::RewardedFailedTestDrive);
        f.Method("RewardedGetCarComplete", &Owner::RewardedGetCarComplete);
        f.Method("RewardedFailedPrize", &Owner::RewardedFailedPrize);
        f.Method("RewardedSaveCarComplete", &Owner::RewardedSaveCarComplete);
        f.Method("RewardedFailedSaveCar", &Owner::RewardedFailedSaveCar);
    }
};

// The same name goes to the registry and into the records. N has to be used for one name only,
// since a second registration would overwrite the first one's typeName.
template <int N>
void RegisterOwner(const char* name) {
    Owner<N>::typeName = name;
    TypeRegistry::Register<Owner<N>>(name);
}

// Builds one mediator with its companions on an "Ads" object and brings it to the point where both
// ad formats are loaded. Tests start from there, with empty sinks and the interstitial cooldown
// running.
class AdMediatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        Accelerator::FollowAdPauses();  // the throttle's haptics follow the pauses, as in the game
        SettingsStore::UseMemoryBackend();
        calls.clear();
        RegisterOwner<0>("FinishUI");
        RegisterOwner<1>("Gift");
        RegisterOwner<2>("ButtonUpgradeParameters");
        RegisterOwner<3>("CarOpponentWindow");
        RegisterOwner<4>("CollectionWindow");
        RegisterOwner<5>("SaveCowGirl");
        RegisterOwner<6>("TryNewCarSaving");
        RegisterOwner<7>("TryNewCar");
        RegisterOwner<8>("LevelBonus");
        RegisterOwner<9>("OfflineRewardWindow");
        world.AddSystem(&dispatcher);
        auto& b = AdMediationService::behaviour;
        // Without delays for start and loading, ads are ready after a few frames. A shown ad lasts
        // one second and ends without input.
        b.initSeconds = 0;
        b.loadSeconds = 0;
        b.adSeconds = 1;
        b.endsByItself = true;

        GameObject* ads = GameObject::Create("Ads");
        logic = ads->AddComponent<InterstitialLogic>();
        mediator = ads->AddComponent<AdMediator>();
        mediator->interstitialLogic = logic;
        segmentation = ads->AddComponent<AdAudienceSegmentation>();
        FirstAnalyticsService::Initialize();
        RunUntil([] { return AdMediator::RewardedIsReady() && AdMediator::InterIsReady(); });
        // Events sent during start-up are thrown away, so that the first check of a test sees only
        // what the test caused.
        FirstAnalyticsService::Sink().Clear();
        AttributionService::Sink().Clear();
    }
    void TearDown() override { Statics::ResetAll(); }

    // Sixty frames make one second, so limits written as 60 * n below mean n seconds.
    void Frame() { world.Frame(1.0f / 60); }
    // The condition is tested before each frame, so one that already holds costs no frame, and it
    // is tested again at the end, so it must have no side effects. The assertion leaves only this
    // helper: after a timeout the failure is recorded and the calling test goes on.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "gave up after " << maxFrames << " frames";
    }

    // One rewarded video for `key`, played to its outcome and the sound-return.
    void WatchRewarded(const std::string& key, AdOutcome outcome) {
        // The previous view used up the loaded video, so the next has to arrive first.
        RunUntil([] { return AdMediator::RewardedIsReady(); });
        AdMediationService::behaviour.next = outcome;
        mediator->ShowRewardedAd(key);
        // The sound returns later than the ad leaves. Waiting for both keeps a late volume change
        // out of the next view.
        RunUntil([] { return !AdMediationService::OnScreen() && AudioListener::volume == 1.0f; });
    }

    // The "Ads" design events sent since the last call.
    std::vector<std::string> AdsEvents() {
        std::vector<std::string> ids;
        // Taking the events empties the sink, including those that are not about ads.
        // "Ads:Rewarded:Gift" is returned as "Rewarded:Gift".
        for (const auto& e : FirstAnalyticsService::Sink().Take()) {
            const std::string id = e["id"];
            if (id.rfind("Ads:", 0) == 0) ids.push_back(id.substr(4));
        }
        return ids;
    }

    // N has to match the numbers given to RegisterOwner in SetUp, for example 0 for "FinishUI" and
    // 2 for "ButtonUpgradeParameters".
    template <int N>
    GameObject* MakeOwner(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Owner<N>>();
        return go;
    }

    World world;
    ServiceDispatcher dispatcher;
    InterstitialLogic* logic = nullptr;
    // These pointers refer to components of the "Ads" object and end with it; a test that destroys
    // the object must not use them afterwards.
    AdMediator* mediator = nullptr;
    AdAudienceSegmentation* segmentation = nullptr;
};

TEST_F(AdMediatorTest, DispatchTable_EveryKeyReachesItsOwner) {
    GameObject* finish = MakeOwner<0>("Finish");
    GameObject* gift = MakeOwner<1>("TheGift");
    // The "Gift" key has no slot of its own on the mediator here: its owner is found through the
    // gift field of the finish window.
    finish->GetComponent<Owner<0>>()->gift = gift;
    mediator->finishUI = finish;
    GameObject* const buttons[] = {MakeOwner<2>("c0g0"), MakeOwner<2>("c0g1"), MakeOwner<2>("c0g2"),
                                   MakeOwner<2>("c1g0"), MakeOwner<2>("c1g1"), MakeOwner<2>("c1g2"),
                                   MakeOwner<2>("c2g0"), MakeOwner<2>("c2g1"), MakeOwner<2>("c2g2")};
    // Slots and buttons pair up by index: entry 4 puts the button named "c1g1" into c1g1. In the
    // table below Car keys belong to c0, Eng keys to c1 and Whe keys to c2.
    GameObject* AdMediator::*const slots[] = {&AdMediator::c0g0, &AdMediator::c0g1, &AdMediator::c0g2,
                                              &AdMediator::c1g0, &AdMediator::c1g1, &AdMediator::c1g2,
                                              &AdMediator::c2g0, &AdMediator::c2g1, &AdMediator::c2g2};
    for (int i = 0; i < 9; ++i) mediator->*slots[i] = buttons[i];
    // The single windows are left unconfigured: the mediator finds the one live component.
    MakeOwner<3>("Opponent");
    // Unlike the other windows, this one is set by reference.
    mediator->megaTruckWindow = MakeOwner<4>("MegaTruck");
    MakeOwner<5>("CowGirl");
    MakeOwner<6>("Saving");
    MakeOwner<7>("TryCar");
    MakeOwner<8>("Bonus");
    MakeOwner<9>("Daily");
    // The index becomes part of the event for "TestDriveSaveCar", which therefore ends in ":3".
    SettingsStore::SetInt("CarTestDriveIndex", 3);

    struct Case {
        const char* key;
        const char* onReward;
        const char* onClose;
        const char* eventValue;
    };
    // The event is not always the key with a prefix: "SaveGirl" reports HelpGirl, "FinishUI"
    // reports Multy, and the upgrade keys lose their "Upgrade-". These pairs have to be kept as
    // written.
    const Case cases[] = {
        {"Gift", "TheGift:Gift.RewardedComplete", "TheGift:Gift.RewardedFailed", "Rewarded:Gift"},
        {"Upgrade-CarG0", "c0g0:ButtonUpgradeParameters.RewardedComplete", "c0g0:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:CarG0"},
        {"Upgrade-CarG1", "c0g1:ButtonUpgradeParameters.RewardedComplete", "c0g1:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:CarG1"},
        {"Upgrade-CarG2", "c0g2:ButtonUpgradeParameters.RewardedComplete", "c0g2:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:CarG2"},
        {"Upgrade-EngG0", "c1g0:ButtonUpgradeParameters.RewardedComplete", "c1g0:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:EngG0"},
        {"Upgrade-EngG1", "c1g1:ButtonUpgradeParameters.RewardedComplete", "c1g1:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:EngG1"},
        {"Upgrade-EngG2", "c1g2:ButtonUpgradeParameters.RewardedComplete", "c1g2:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:EngG2"},
        {"Upgrade-WheG0", "c2g0:ButtonUpgradeParameters.RewardedComplete", "c2g0:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:WheG0"},
        {"Upgrade-WheG1", "c2g1:ButtonUpgradeParameters.RewardedComplete", "c2g1:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:WheG1"},
        {"Upgrade-WheG2", "c2g2:ButtonUpgradeParameters.RewardedComplete", "c2g2:ButtonUpgradeParameters.RewardedFailed",
         "Rewarded:WheG2"},
        {"TestDrive", "Opponent:CarOpponentWindow.RewardedTestDriveComplete",
         "Opponent:CarOpponentWindow.RewardedFailedTestDrive", "Rewarded:TestDrive"},
        {"GetOpponentCar", "Opponent:CarOpponentWindow.RewardedGetCarComplete",
         "Opponent:CarOpponentWindow.RewardedFailedPrize", "Rewarded:GetOpponentCar"},
        {"GetBoxMegaTruck", "MegaTruck:CollectionWindow.RewardedComplete", "MegaTruck:CollectionWindow.RewardedFailed",
         "Rewarded:GetBoxMegaTruck"},
        {"SaveGirl", "CowGirl:SaveCowGirl.RewardedComplete", "CowGirl:SaveCowGirl.RewardedFailed", "Rewarded:HelpGirl"},
        {"TestDriveSaveCar", "Saving:TryNewCarSaving.RewardedSaveCarComplete", "Saving:TryNewCarSaving.RewardedFailedSaveCar",
         "Rewarded:SaveTestDriveCar:3"},
        {"TestDriveStartLevel", "TryCar:TryNewCar.RewardedTestDriveComplete", "TryCar:TryNewCar.RewardedFailedTestDrive",
         "Rewarded:TestDriveStartLevel"},
        {"BonusLevel", "Bonus:LevelBonus.RewardedComplete", "Bonus:LevelBonus.RewardedFailed", "Rewarded:LevelBonus"},
        {"FinishUI", "Finish:FinishUI.RewardedComplete", "Finish:FinishUI.RewardedFailed", "Rewarded:Multy"},
        {"Daily", "Daily:OfflineRewardWindow.RewardedComplete", "Daily:OfflineRewardWindow.RewardedFailed", "Rewarded:Daily"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        calls.clear();
        WatchRewarded(c.key, AdOutcome::Reward);
        // Comparing the whole list shows that the owner heard the reward once and did not also
        // hear a failure when the video closed after it.
        EXPECT_EQ(calls, std::vector<std::string>{c.onReward});
        EXPECT_EQ(AdsEvents(), std::vector<std::string>{c.eventValue});
        // The pending key is cleared once the outcome is delivered, so it cannot be answered a
        // second time.
        EXPECT_EQ(mediator->messageSystem, "");

        calls.clear();
        WatchRewarded(c.key, AdOutcome::Close);
        EXPECT_EQ(calls, std::vector<std::string>{c.onClose});
        // A video closed without a reward sends no event.
        EXPECT_TRUE(AdsEvents().empty());
    }
    // One failed lookup in any of the rows would have left this text in the log.
    EXPECT_FALSE(Log::Contains("is null"));
}

TEST_F(AdMediatorTest, RewardBeforeOrAfterDismissal_OnlyTheFirstOutcomeCounts) {
    struct Case {
        bool rewardAfterHidden;
        const char* heard;
        bool eventSent;
    };
    const Case cases[] = {
        {false, "Finish:FinishUI.RewardedComplete", true},
        // Hidden first: the requester is told it failed; the late reward still counts the view.
        {true, "Finish:FinishUI.RewardedFailed", false},
    };
    mediator->finishUI = MakeOwner<0>("Finish");
    // Both orders count as a view, so the stored total goes to 1 and then 2, even though the
    // second requester was told of a failure.
    int views = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewardAfterHidden);
        calls.clear();
        AdMediationService::behaviour.rewardAfterHidden = c.rewardAfterHidden;
        WatchRewarded("FinishUI", AdOutcome::Reward);
        EXPECT_EQ(calls, std::vector<std::string>{c.heard});
        EXPECT_EQ(AdsEvents().size(), c.eventSent ? 1u : 0u);
        EXPECT_EQ(SettingsStore::GetInt("AdsCount"), ++views);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(Accelerator::systemVolume, 1);
        // A rewarded video also starts the interstitial cooldown, so an interstitial does not
        // follow straight after it.
        EXPECT_FALSE(logic->InterCooldownIsComplete());
    }
}

TEST_F(AdMediatorTest, WhileARewardedAdPlays_TheGameIsPausedAndSilent) {
    mediator->finishUI = MakeOwner<0>("Finish");
    mediator->ShowRewardedAd("FinishUI");
    // One frame is run so that the service can put the ad on the screen before the checks.
    Frame();
    ASSERT_TRUE(AdMediationService::OnScreen());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_EQ(Accelerator::systemVolume, 0);

    RunUntil([] { return Time::timeScale == 1.0f; });
    // Play resumes as the ad ends; the sound 0.2 s of game time later.
    EXPECT_FALSE(AdMediationService::OnScreen());
    EXPECT_EQ(AudioListener::volume, 0.0f);
    // At 60 frames a second 0.2 s is 12 frames; the limit of 20 leaves a little room.
    RunUntil([] { return AudioListener::volume == 1.0f; }, 20);
}

TEST_F(AdMediatorTest, DisplayFailure_CallsTheFailureOnlyWhenTheGameWasPaused) {
    mediator->finishUI = MakeOwner<0>("Finish");
    // Set once for both rows, which rely on it staying in force.
    AdMediationService::behaviour.next = AdOutcome::Fail;
    struct Case {
        bool pausedForIt;
        std::vector<std::string> heard;
    };
    const Case cases[] = {{true, {"Finish:FinishUI.RewardedFailed"}}, {false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pausedForIt);
        calls.clear();
        RunUntil([] { return AdMediator::RewardedIsReady(); });
        if (c.pausedForIt) {
            mediator->ShowRewardedAd("FinishUI");
        } else {
            // The key is set by hand and the video shown straight through the service, so the
            // mediator never pauses the game. The failure then has to clear the key without
            // calling the owner.
            mediator->messageSystem = "FinishUI";
            AdMediationService::ShowRewardedAd(AdMediator::RewardedAdUnitId);
        }
        // The cleared key is the sign that the failure was handled, in both rows and within five
        // frames.
        RunUntil([this] { return mediator->messageSystem.empty(); }, 5);
        EXPECT_EQ(calls, c.heard);
        EXPECT_EQ(Time::timeScale, 1.0f);
        // Loading takes no time in this set-up, so the replacement may be under way or already
        // there; either shows that it was requested.
        EXPECT_TRUE(AdMediationService::Loading(AdUnitFormat::Rewarded) ||
                    AdMediationService::Loaded(AdUnitFormat::Rewarded));
        EXPECT_TRUE(Log::Contains("Rewarded ad failed to display with error code: -4205"));
    }
}

TEST_F(AdMediatorTest, UnknownKeys_CallNothingButStillCountAndResume) {
    MakeOwner<0>("Finish");
    int views = 0;
    // An empty key, one in the wrong case, an upgrade number past 2 and an event value used as a
    // key: matching is exact, and near misses reach nobody even though a finish window is alive.
    for (const char* key : {"", "finishui", "Upgrade-CarG3", "Rewarded:Multy"}) {
        SCOPED_TRACE(key);
        calls.clear();
        WatchRewarded(key, AdOutcome::Reward);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(AdsEvents().empty());
        EXPECT_EQ(SettingsStore::GetInt("AdsCount"), ++views);
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

TEST_F(AdMediatorTest, AMissingOwner_WritesTheNullLine) {
    // No object with this component was made, so the search by type finds nothing and the reward
    // is dropped with a log line.
    WatchRewarded("BonusLevel", AdOutcome::Reward);
    EXPECT_TRUE(Log::Contains("Component 'LevelBonus' is null"));
    // An upgrade button is one of nine: without its reference the mediator will not guess.
    MakeOwner<2>("SomeButton");
    // This key needs the c1g1 reference, which is not set here. The live button is not used in its
    // place.
    WatchRewarded("Upgrade-EngG1", AdOutcome::Reward);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Log::Contains("Component 'ButtonUpgradeParameters' is null"));
}

TEST_F(AdMediatorTest, RetryDelay_DoublesUpToSixtyFourSeconds) {
    // The delay is 2 to the power of the attempt: attempt 3 gives 8 s and attempt 6 gives 64 s.
    // Attempt 7 would give 128 and is held at 64; attempt 40 checks that a count far past the cap
    // still gives 64.
    const std::pair<int, float> cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (auto [attempt, seconds] : cases) EXPECT_EQ(AdMediator::RetryDelay(attempt), seconds) << attempt;
}

TEST_F(AdMediatorTest, FailedLoads_RetryAfterTheBackOffInGameTime) {
    // The loaded video is withdrawn, which the service reports as a failed load.
    AdMediationService::Sink().Clear();
    AdMediationService::SetFill(AdUnitFormat::Rewarded, false);
    // Looks at the pending events without removing them, so repeated calls see the failures from
    // the first one on. Other formats are filtered out.
    auto failureTimes = [] {
        std::vector<double> times;
        for (const auto& e : AdMediationService::Sink().Pending())
            if (e["name"] == "load_failed" && e["format"] == "REWARDED") times.push_back(e["t"].get<double>());
        return times;
    };
    // Eight failures make seven gaps of 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, well inside the
    // limit of 300 s.
    RunUntil([&] { return failureTimes().size() >= 8; }, 60 * 300);
    const std::vector<double> times = failureTimes();
    const double expectedGaps[] = {2, 4, 8, 16, 32, 64, 64};
    // The tolerance of 0.05 s is three frames, room for the retry to land on a frame boundary.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(times[i + 1] - times[i], expectedGaps[i], 0.05) << "after failure " << i + 1;

    AdMediationService::SetFill(AdUnitFormat::Rewarded, true);
    // The retry already waiting may be up to 64 s away, so the limit is 70 s.
    RunUntil([] { return AdMediator::RewardedIsReady(); }, 60 * 70);
    // A successful load resets the count, so the next failure starts again at 2 s.
    EXPECT_EQ(mediator->rewardedRetryAttempt, 0);
}

TEST_F(AdMediatorTest, FailedLoads_WaitWhileTheGameIsPaused) {
    AdMediationService::SetFill(AdUnitFormat::Interstitial, false);
    // After the first failure a retry is due in 2 s.
    RunUntil([this] { return mediator->interstitialRetryAttempt == 1; }, 5);
    Time::timeScale = 0;
    // Five seconds' worth of frames would be more than enough for the 2 s delay if it did not
    // follow the stopped game clock.
    for (int i = 0; i < 60 * 5; ++i) Frame();
    EXPECT_EQ(mediator->interstitialRetryAttempt, 1);
    Time::timeScale = 1;
    // The rest of the delay runs once the clock does, so three seconds suffice for the second
    // failure.
    RunUntil([this] { return mediator->interstitialRetryAttempt == 2; }, 60 * 3);
}

TEST_F(AdMediatorTest, Interstitial_OnlyAfterTheCooldownAndWithAnAdLoaded) {
    mediator->ShowInterstitial("LevelComplete");
    EXPECT_TRUE(AdsEvents().empty()) << "not even the attempt is reported while the cooldown runs";

    // With the cooldown ended and an ad loaded, nothing holds the interstitial back any more.
    logic->ResetCooldown();
    mediator->ShowInterstitial("LevelComplete");
    // The attempt is reported before the event for the state, and the comparison fixes that order.
    EXPECT_EQ(AdsEvents(), (std::vector<std::string>{"Interstitial:TechLaunch", "Interstitial:LevelComplete"}));
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Showing the ad starts the cooldown anew and counts the view at once, before the ad has
    // ended.
    EXPECT_FALSE(logic->InterCooldownIsComplete());
    EXPECT_EQ(SettingsStore::GetInt("AdsCount"), 1);
    RunUntil([] { return !AdMediationService::OnScreen() && AudioListener::volume == 1.0f; });
    EXPECT_EQ(SettingsStore::GetString("AppLovin_SaveSegmentation"), "user:new-ads:first_interstitial");

    // Another state sends only the attempt; with nothing loaded the game simply goes on.
    AdMediationService::SetFill(AdUnitFormat::Interstitial, false);
    // The cooldown is ended again so that the missing ad alone decides the result: an attempt is
    // reported, the game is not paused and the count stays at 1.
    logic->ResetCooldown();
    mediator->ShowInterstitial("Menu");
    EXPECT_EQ(AdsEvents(), std::vector<std::string>{"Interstitial:TechLaunch"});
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(SettingsStore::GetInt("AdsCount"), 1);
}

TEST_F(AdMediatorTest, ViewedAds_MilestonesAtTheTenthTwentiethAndThirtieth) {
    // The three amounts add up to the 0.875 expected below. They are exact in binary, so the sum
    // has no rounding that could change its text.
    mediator->revenueInterAds = 0.5f;
    mediator->revenueRewardAds = 0.25f;
    mediator->revenueBannerAds = 0.125f;
    struct Case {
        int countBefore;
        bool gateAlreadySet;
        const char* event;  // null: none
    };
    // The milestone follows from the count after this view: 10 to 19 give the tenth, 20 to 29 the
    // twentieth, 30 to 39 the thirtieth, and 40 none. So 18 becomes 19 and still sends a tenth
    // that was missed. The row with 29 shows that only one event goes out, although the lower
    // gates are open too.
    const Case cases[] = {{0, false, nullptr},         {8, false, nullptr},        {9, false, "10_Viewed_Ads"},
                          {9, true, nullptr},          {18, false, "10_Viewed_Ads"}, {19, false, "20_Viewed_Ads"},
                          {29, false, "30_Viewed_Ads"}, {38, false, "30_Viewed_Ads"}, {39, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countBefore);
        // The three gates get the same value, 0 or 1, so no row depends on what an earlier one
        // sent.
        for (const char* gate : {"AdsGate10", "AdsGate20", "AdsGate30"}) SettingsStore::SetInt(gate, c.gateAlreadySet);
        SettingsStore::SetInt("AdsCount", c.countBefore);
        mediator->CountViewedAd(false);
        EXPECT_EQ(SettingsStore::GetInt("AdsCount"), c.countBefore + 1);
        auto events = AttributionService::Sink().Take();
        if (!c.event) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["name"], c.event);
        EXPECT_EQ(events[0]["params"]["af_currency"], "USD");
        EXPECT_EQ(events[0]["params"]["af_revenue"], "0.875");
        // Once sent, never again.
        SettingsStore::SetInt("AdsCount", c.countBefore);
        // The count is put back to reach the same number again, which leaves the gate as the only
        // thing that can hold the event back.
        mediator->CountViewedAd(false);
        EXPECT_TRUE(AttributionService::Sink().Take().empty());
    }
}

TEST_F(AdMediatorTest, Revenue_AccumulatesPerFormatAndIgnoresNothing) {
    struct Case {
        const char* format;
        double revenue;
        const char* key;
        const char* stored;
    };
    // The rows add up in order within a format: 0.5 and 0.25 make 0.75, then 0 and -1 leave it
    // there. Rewarded and banner income have keys of their own and start from nothing.
    const Case cases[] = {
        {"INTER", 0.5, "RevIntAd", "0.5"},     {"INTER", 0.25, "RevIntAd", "0.75"},
        {"INTER", 0, "RevIntAd", "0.75"},      {"INTER", -1, "RevIntAd", "0.75"},
        {"REWARDED", 1.5, "RevRewAd", "1.5"},  {"BANNER", 0.125, "RevBanAd", "0.125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.revenue));
        mediator->OnRevenuePaid(c.format, c.revenue, "Network", "unit", "placement");
        EXPECT_EQ(SettingsStore::GetString(c.key), c.stored);
        auto records = AttributionService::Sink().Take();
        // Only a positive amount is passed on to attribution.
        ASSERT_EQ(records.size(), c.revenue > 0 ? 1u : 0u);
        if (c.revenue > 0) {
            EXPECT_EQ(records[0]["name"], "ad_revenue");
            EXPECT_EQ(records[0]["params"]["country"], "US");
        }
    }
}

TEST_F(AdMediatorTest, Revenue_IsReadBackAtTheNextLaunch) {
    mediator->OnRevenuePaid("REWARDED", 0.25, "Network", "unit", "");
    // The first mediator goes before the second is made, and a frame is run after each step so
    // that removal and start can take effect. The total can then reach the new one only through
    // the settings.
    GameObject::Destroy(mediator->gameObject());
    Frame();
    auto* next = GameObject::Create("Ads2")->AddComponent<AdMediator>();
    Frame();
    EXPECT_EQ(next->revenueRewardAds, 0.25f);
    // No interstitial income was stored, and the missing entry reads as zero.
    EXPECT_EQ(next->revenueInterAds, 0.0f);
    EXPECT_TRUE(Log::Contains("RevAds = [REW] 0.25"));
}

TEST_F(AdMediatorTest, Banner_ShowsOnceTwoSecondsAfterStart) {
    EXPECT_FALSE(AdMediationService::BannerVisible());
    RunUntil([] { return AdMediationService::BannerVisible(); }, 60 * 3);
    // Measured on the game clock, which already ran for a few frames in SetUp; the tolerance of
    // 0.1 s is six frames.
    EXPECT_NEAR(Time::time, AdMediator::kBannerDelay, 0.1);
    EXPECT_TRUE(mediator->isBannerShowing);
    EXPECT_TRUE(AdMediator::bannerInit);
    EXPECT_EQ(AdMediationService::BannerPlace(), BannerPosition::BottomCenter);
}

}  // namespace
