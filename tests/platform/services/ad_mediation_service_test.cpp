/*
 * Drives the ad service without a window: loading, showing, display failures, banners and
 * configuration, then the countdown text of the overlay. Time passes only through Advance, which
 * also delivers the callbacks that are due. Every callback adds a line such as "rewarded loaded"
 * to one list, and Heard takes that list and leaves it empty, so each check sees only what came
 * since the last one. The service keeps its state in statics, which are reset around each test.
 */
#include "platform/services/ad_mediation_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/ad_overlay_view.h"
#include "platform/services/service_dispatcher.h"

namespace {

// The stand-in's callbacks in the order they arrive, with the dispatcher moved by hand.
class AdMediationServiceTest : public ::testing::Test {
protected:
    // The reset comes before the settings and callbacks, so they start from a clean state. With
    // these timings the service starts at once, a load takes one second and an ad lasts three.
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        auto& b = AdMediationService::behaviour;
        b.initSeconds = 0;
        b.loadSeconds = 1;
        b.adSeconds = 3;
        b.endsByItself = true;
        Listen(AdMediationService::RewardedCallbacks(), "rewarded");
        Listen(AdMediationService::InterstitialCallbacks(), "inter");
        AdMediationService::InitializeSdk();
        // No time passes, but work that is already due runs, and with initSeconds at 0 that
        // includes the start of the service.
        Advance(0);
    }
    // The callbacks hold a pointer to this fixture while the service's state is static, so the
    // state is reset before the fixture goes away.
    void TearDown() override { Statics::ResetAll(); }

    void Listen(AdMediationService::Callbacks& c, const std::string& format) {
        // Builds one callback for each event name. The inner lambda copies the format, as it
        // outlives this call; the event name is a string literal, so keeping just its pointer is
        // enough.
        auto note = [this, format](const char* what) {
            return [this, format, what](const std::string&, const AdInfo&) { heard.push_back(format + " " + what); };
        };
        c.onLoaded = note("loaded");
        c.onDisplayed = note("displayed");
        c.onHidden = note("hidden");
        c.onReceivedReward = note("reward");
        c.onClicked = note("clicked");
        c.onRevenuePaid = note("revenue");
        // Failures have a signature of their own and carry a code, which goes into the line:
        // "rewarded load failed 204".
        c.onLoadFailed = [this, format](const std::string&, const AdErrorInfo& e) {
            heard.push_back(format + " load failed " + std::to_string(e.code));
        };
        c.onDisplayFailed = [this, format](const std::string&, const AdErrorInfo& e, const AdInfo&) {
            heard.push_back(format + " display failed " + std::to_string(e.code));
        };
    }
    void Advance(double seconds) { ServiceDispatcher::Advance(seconds); }
    std::vector<std::string> Heard() {
        std::vector<std::string> taken;
        // Swapping hands over the lines and empties the member in one step.
        taken.swap(heard);
        return taken;
    }
    // Brings a rewarded ad to the ready state and drops the "loaded" line, so that the caller's
    // first Heard starts with the show. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void LoadRewarded() {
        AdMediationService::LoadRewardedAd("unit");
        Advance(1);
        ASSERT_TRUE(AdMediationService::IsRewardedAdReady("unit"));
        Heard();
    }

    std::vector<std::string> heard;
};

TEST_F(AdMediationServiceTest, Loads_FillAfterTheDelayOrFailWithNoFill) {
    AdMediationService::LoadRewardedAd("unit");
    // Half of the one-second load time: nothing may be reported yet, and the unit still counts as
    // loading.
    Advance(0.5);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(AdMediationService::Loading(AdUnitFormat::Rewarded));
    Advance(0.5);
    EXPECT_EQ(Heard(), std::vector<std::string>{"rewarded loaded"});
    EXPECT_TRUE(AdMediationService::IsRewardedAdReady("unit"));
    // Readiness belongs to the unit that was loaded, not to the rewarded format as a whole.
    EXPECT_FALSE(AdMediationService::IsRewardedAdReady("another unit"));

    // Emptying the fill withdraws the loaded ad, and the next load fails too.
    AdMediationService::SetFill(AdUnitFormat::Rewarded, false);
    // The withdrawal is reported as a load failure although no load was running, and it reaches
    // the listener on the next advance.
    Advance(0);
    EXPECT_EQ(Heard(), std::vector<std::string>{"rewarded load failed 204"});
    AdMediationService::LoadRewardedAd("unit");
    Advance(1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"rewarded load failed 204"});
    EXPECT_FALSE(AdMediationService::IsRewardedAdReady("unit"));
}

TEST_F(AdMediationServiceTest, HeadlessAds_EndWithTheChosenOutcomeInTheServicesOrder) {
    // One way for an ad to end: the outcome chosen beforehand, whether the reward follows the
    // hidden event, and the lines expected once the ad's length has passed.
    struct Case {
        AdOutcome next;
        bool rewardAfterHidden;
        std::vector<std::string> afterTheLength;
    };
    const Case cases[] = {
        {AdOutcome::Reward, false, {"rewarded reward", "rewarded hidden"}},
        {AdOutcome::Reward, true, {"rewarded hidden", "rewarded reward"}},
        {AdOutcome::Close, false, {"rewarded hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdMediationService::OutcomeName(c.next));
        LoadRewarded();
        AdMediationService::behaviour.next = c.next;
        AdMediationService::behaviour.rewardAfterHidden = c.rewardAfterHidden;
        AdMediationService::ShowRewardedAd("unit", "FinishUI");
        Advance(0);
        // Both lines come with the display itself, so revenue is reported whether or not the ad
        // later pays a reward.
        EXPECT_EQ(Heard(), (std::vector<std::string>{"rewarded displayed", "rewarded revenue"}));
        ASSERT_TRUE(AdMediationService::OnScreen());
        EXPECT_EQ(AdMediationService::OnScreen()->placement, "FinishUI");
        Advance(2.9);
        EXPECT_TRUE(Heard().empty());
        // 3 - 2.9 is not exactly 0.1 in floating point, hence the tolerance.
        EXPECT_NEAR(AdMediationService::SecondsLeft(), 0.1, 1e-6);
        Advance(0.1);
        // The advance above reaches the full three seconds and ends the ad. This empty one gives
        // callbacks queued by that ending their turn before the check.
        Advance(0);
        EXPECT_EQ(Heard(), c.afterTheLength);
        EXPECT_FALSE(AdMediationService::OnScreen());
        EXPECT_FALSE(AdMediationService::IsRewardedAdReady("unit")) << "a shown ad is used up";
    }
}

TEST_F(AdMediationServiceTest, DisplayFailures_UseTheAdUpAndShowNothing) {
    LoadRewarded();
    AdMediationService::behaviour.next = AdOutcome::Fail;
    AdMediationService::ShowRewardedAd("unit");
    Advance(0);
    // Only the failure is heard, with no displayed, revenue or hidden line, and the ad that was
    // ready is gone all the same.
    EXPECT_EQ(Heard(), std::vector<std::string>{"rewarded display failed -4205"});
    EXPECT_FALSE(AdMediationService::OnScreen());
    EXPECT_FALSE(AdMediationService::IsRewardedAdReady("unit"));

    // Nothing loaded fails the same way.
    AdMediationService::behaviour.next = AdOutcome::Reward;
    AdMediationService::ShowInterstitial("unit");
    Advance(0);
    EXPECT_EQ(Heard(), std::vector<std::string>{"inter display failed -4205"});
}

TEST_F(AdMediationServiceTest, InAWindow_ThePlayerDecides) {
    // From here an ad stays up until CloseAd, however much time passes.
    AdMediationService::behaviour.endsByItself = false;
    // Closed early: no reward.
    LoadRewarded();
    AdMediationService::ShowRewardedAd("unit");
    // One second of three has been watched, so the close brings the hidden line and no reward.
    Advance(1);
    Heard();
    AdMediationService::CloseAd();
    Advance(0);
    EXPECT_EQ(Heard(), std::vector<std::string>{"rewarded hidden"});

    // Watched to the end: the countdown runs out and the ad waits; it pays with the close, so the
    // game stays paused behind it until then.
    LoadRewarded();
    AdMediationService::ShowRewardedAd("unit");
    Advance(0);
    Heard();
    // The full length passes. The ad is marked as played and the time left stops at 0, but no line
    // arrives until the close.
    Advance(3);
    Advance(0);
    EXPECT_TRUE(Heard().empty());
    ASSERT_TRUE(AdMediationService::OnScreen());
    EXPECT_TRUE(AdMediationService::OnScreen()->played);
    EXPECT_EQ(AdMediationService::SecondsLeft(), 0);
    AdMediationService::ClickAd();
    AdMediationService::CloseAd();
    Advance(0);
    // The click is reported first, then the close gives the reward before the hidden line.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"rewarded clicked", "rewarded reward", "rewarded hidden"}));
}

TEST_F(AdMediationServiceTest, Banner_AShowAskedBeforeCreationWaitsForIt) {
    // The request is remembered: creating the banner is enough to make it visible, with no second
    // call to show it.
    AdMediationService::ShowBanner("banner");
    EXPECT_FALSE(AdMediationService::BannerVisible());
    AdMediationService::CreateBanner("banner", BannerPosition::BottomCenter, "#000000");
    EXPECT_TRUE(AdMediationService::BannerVisible());
    AdMediationService::HideBanner("banner");
    EXPECT_FALSE(AdMediationService::BannerVisible());
}

TEST_F(AdMediationServiceTest, Configuration_ReportsCountryAndConsentRegion) {
    AdMediationService::behaviour.countryCode = "DE";
    AdMediationService::behaviour.consentRegion = true;
    EXPECT_EQ(AdMediationService::SdkConfiguration().countryCode, "DE");
    // The consentRegion setting comes back to the caller as consentDialogApplies.
    EXPECT_TRUE(AdMediationService::SdkConfiguration().consentDialogApplies);
}

// Needs no fixture, as the text depends on the two arguments alone.
TEST(AdOverlayViewTest, CountdownText_SaysWhatTheAdWillDo) {
    struct Case {
        bool rewarded;
        double left;
        const char* text;
    };
    // Seconds are rounded up: 2.5 gives 3 and 0.01 still gives 1. The closing text therefore
    // appears only when exactly nothing is left.
    const Case cases[] = {{true, 2.5, "Reward in 3"},   {true, 0.01, "Reward in 1"}, {true, 0, "Reward granted"},
                          {false, 3, "Ad ends in 3"},   {false, 0, "Ad finished"}};
    for (const Case& c : cases) EXPECT_EQ(AdOverlayView::CountdownText(c.rewarded, c.left), c.text) << c.text;
}

}  // namespace
