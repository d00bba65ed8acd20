#include "garage/button_upgrade_parameters.h"

#include "garage_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/service_dispatcher.h"
#include "services/ad_mediator.h"
#include "services/interstitial_logic.h"

namespace {

// The garage with the ad mediator and its stand-in service, the nine upgrade keys routed to the
// category buttons as the main scene routes them.
class ButtonUpgradeTest : public GarageFixture {
protected:
    // Values for the store have to be written before Launch(), which loads the progress record
    // from it. A test that needs its own catalogue or levels writes them before calling this.
    void LaunchWithAds(int coins) {
        SettingsStore::SetInt("SetGlobalVariablesValue", 1);
        SettingsStore::SetInt("SoftCurrency1", coins);
        Launch();
        // Launch() builds a new World, so the dispatcher can only be added afterwards.
        world_->AddSystem(&dispatcher_);
        auto& b = AdMediationService::behaviour;
        // Start and load take no time and an ad runs for one second, so a test spends its frames
        // on the ad itself.
        b.initSeconds = 0;
        b.loadSeconds = 0;
        b.adSeconds = 1;
        b.endsByItself = true;
        GameObject* ads = GameObject::Create("Ads");
        ads->AddComponent<InterstitialLogic>();
        mediator = ads->AddComponent<AdMediator>();
        mediator->interstitialLogic = ads->GetComponent<InterstitialLogic>();
        GameObject* AdMediator::*keys[3][3] = {{&AdMediator::c0g0, &AdMediator::c0g1, &AdMediator::c0g2},
                                               {&AdMediator::c1g0, &AdMediator::c1g1, &AdMediator::c1g2},
                                               {&AdMediator::c2g0, &AdMediator::c2g1, &AdMediator::c2g2}};
        // Rows are categories and columns are groups. All three keys of a category lead to the
        // same button, so the key alone does not fix which product is upgraded.
        for (int c = 0; c < 3; ++c)
            for (int g = 0; g < 3; ++g) mediator->*keys[c][g] = upgrade[c]->gameObject();
        FirstAnalyticsService::Initialize();
        RunUntil([] { return AdMediator::RewardedIsReady(); });
        // Events sent during the start are dropped, so FeatureEvents() returns only what the test
        // caused.
        FirstAnalyticsService::Sink().Clear();
    }
    void TearDown() override {
        // The dispatcher is a member of this fixture and is taken out while the world still
        // exists; the base TearDown() destroys the world.
        if (world_) world_->RemoveSystem(&dispatcher_);
        GarageFixture::TearDown();
    }
    // The condition is tested before each frame, so nothing runs if it already holds. The default
    // limit of 3000 frames is about 47 seconds of game time. A failed assertion leaves only this
    // helper, and the test body goes on.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "gave up after " << maxFrames << " frames";
    }
    // Call it right after the press. The outcome is set before the ad appears, then two waits
    // follow: one for the ad to come up, one for it to go and for the volume to return to 1, which
    // marks the end of the interruption.
    void WatchTo(AdOutcome outcome) {
        AdMediationService::behaviour.next = outcome;
        RunUntil([] { return AdMediationService::OnScreen().has_value(); });
        RunUntil([] { return !AdMediationService::OnScreen().has_value() && AudioListener::volume == 1.0f; });
    }
    // Keeps the order of sending, since the tests compare whole lists: first what was upgraded,
    // then how it was paid.
    std::vector<std::string> FeatureEvents() {
        std::vector<std::string> ids;
        for (const auto& e : FirstAnalyticsService::Sink().Take()) {
            const std::string id = e["id"];
            if (id.rfind("AddFeatures:", 0) == 0) ids.push_back(id);
        }
        return ids;
    }
    // Looks at the object's own flag and not at its parents, so the state of a price label can be
    // read even while the whole button is hidden.
    static bool On(GameObject* go) { return go->activeSelf(); }

    ServiceDispatcher dispatcher_;
    AdMediator* mediator = nullptr;
};

TEST_F(ButtonUpgradeTest, CoinsPayForTheUpgradeWhenThereAreEnough) {
    LaunchWithAds(1000);
    ButtonUpgradeParameters* u = upgrade[1];
    EXPECT_TRUE(On(u->byCoins));
    EXPECT_FALSE(On(u->byFree));
    EXPECT_EQ(u->coinsCost->text, "<sprite=0> 100");
    u->PressButton();
    // The fixture prices level 0 at 100 and shows 100 + 10 * level as the value, so one upgrade
    // leaves 900 coins and the text "110".
    EXPECT_EQ(GlobalVariables::softCurrency1, 900);
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 900);
    EXPECT_EQ(SettingsStore::GetString("EngineBasicUpgrade"), "1:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(Product(1, 0, 0)->productValue->text, "110");
    EXPECT_EQ(Product(1, 0, 0)->barFilled->FilledPoints(), 1);
    EXPECT_EQ(FeatureEvents(), (std::vector<std::string>{"AddFeatures:UpgradeSkin:Engine:Basic",
                                                         "AddFeatures:UpgradeSkinMethod:Coins"}));
    // Level 1 costs 200: still affordable, still by coins.
    EXPECT_TRUE(On(u->byCoins));
    EXPECT_EQ(u->coinsCost->text, "<sprite=0> 200");
}

TEST_F(ButtonUpgradeTest, WithoutCoinsAVideoPaysAndTheButtonThenOffersCoinsIfAffordable) {
    LaunchWithAds(50);
    ButtonUpgradeParameters* u = upgrade[0];
    EXPECT_TRUE(On(u->byFree));
    u->PressButton();
    // init stays false while a video is pending and comes back once it ends, with or without a
    // reward.
    EXPECT_FALSE(u->init);
    WatchTo(AdOutcome::Reward);
    EXPECT_EQ(Product(0, 0, 0)->levelUpgrade, 1);
    EXPECT_EQ(GlobalVariables::softCurrency1, 50);
    EXPECT_EQ(SettingsStore::GetString("CarBasicUpgrade"), "1:0:0:0:0:0:0:0:0:0");
    // Level 1 costs 200 of 50: still a video.
    EXPECT_TRUE(On(u->byFree));
    EXPECT_TRUE(u->isRewarded);
    const auto events = FeatureEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"AddFeatures:UpgradeSkin:Car:Basic", "AddFeatures:UpgradeSkinMethod:Rewarded"}));
}

TEST_F(ButtonUpgradeTest, AClosedVideoChangesNothingAndTheButtonWorksAgain) {
    LaunchWithAds(0);
    upgrade[2]->PressButton();
    WatchTo(AdOutcome::Close);
    EXPECT_EQ(Product(2, 0, 0)->levelUpgrade, 0);
    EXPECT_TRUE(upgrade[2]->init);
    upgrade[2]->PressButton();
    EXPECT_FALSE(upgrade[2]->init);
}

TEST_F(ButtonUpgradeTest, TheThirdSixthAndNinthUpgradesAreAlwaysByVideo) {
    LaunchWithAds(100000);
    for (int level = 0; level < 9; ++level) {
        // Levels count from 0, so the third, sixth and ninth upgrades start from levels 2, 5 and
        // 8. The large balance shows that coins do not change this.
        const bool video = level == 2 || level == 5 || level == 8;
        EXPECT_EQ(upgrade[0]->isRewarded, video) << level;
        if (video) {
            RunUntil([] { return AdMediator::RewardedIsReady(); });
            upgrade[0]->PressButton();
            WatchTo(AdOutcome::Reward);
        } else {
            upgrade[0]->PressButton();
        }
        EXPECT_EQ(Product(0, 0, 0)->levelUpgrade, level + 1);
    }
    // Coins spent on the six coin levels: 100 + 200 + 400 + 500 + 700 + 800.
    EXPECT_EQ(GlobalVariables::softCurrency1, 100000 - 2700);
}

TEST_F(ButtonUpgradeTest, AtLevelNineTheButtonIsMaxAndALowerProductMakesItWorkAgain) {
    SettingsStore::SetInt("CreateSettingsShopCustomize", 1);
    for (const char* key : {"Category0.G0", "Category1.G0", "Category2.G0"}) SettingsStore::SetString(key, "1:1:0:0:0:0:0:0");
    // One number per product: product 0 is at the top level 9 and product 1 at level 3.
    SettingsStore::SetString("WheelsBasicUpgrade", "9:3:0:0:0:0:0:0:0:0");
    LaunchWithAds(5000);
    ButtonUpgradeParameters* u = upgrade[2];
    EXPECT_TRUE(u->isMax);
    EXPECT_TRUE(On(u->byMax));
    EXPECT_FALSE(On(u->byCoins));
    EXPECT_FALSE(u->gameObject()->activeSelf());  // the group hides it for the top level
    u->PressButton();
    EXPECT_EQ(GlobalVariables::softCurrency1, 5000);
    EXPECT_EQ(SettingsStore::GetString("WheelsBasicUpgrade"), "9:3:0:0:0:0:0:0:0:0");

    Product(2, 0, 1)->PressOpened();
    EXPECT_FALSE(u->isMax);
    EXPECT_TRUE(u->gameObject()->activeSelf());
    EXPECT_TRUE(On(u->byCoins));
    // Level 3 is a coin level and costs 400, so 5000 becomes 4600 and only the second number rises
    // to 4.
    u->PressButton();
    EXPECT_EQ(GlobalVariables::softCurrency1, 4600);
    EXPECT_EQ(SettingsStore::GetString("WheelsBasicUpgrade"), "9:4:0:0:0:0:0:0:0:0");
}

TEST_F(ButtonUpgradeTest, AVideoForAKeyUpgradesTheProductSelectedInThatCategoryAtThatMoment) {
    LaunchWithAds(0);
    groups[2][1]->SetOpenedProduct(2);
    upgrade[2]->PressButton();
    ASSERT_EQ(mediator->messageSystem, "Upgrade-WheG0");
    // The selection moves to another group while the video is pending. The mediator still holds
    // the G0 key, but the reward goes to the product selected when it arrives.
    Product(2, 1, 2)->PressOpened();
    EXPECT_EQ(upgrade[2]->forRewarded, "Upgrade-WheG1");
    WatchTo(AdOutcome::Reward);
    EXPECT_EQ(Product(2, 1, 2)->levelUpgrade, 1);
    EXPECT_EQ(Product(2, 0, 0)->levelUpgrade, 0);
    EXPECT_EQ(SettingsStore::GetString("WheelsPremiumUpgrade"), "0:0:1:0:0:0:0:0:0:0");
}

TEST_F(ButtonUpgradeTest, SpendingCoinsSilencesTheCoinCountersFirst) {
    LaunchWithAds(1000);
    // Starts at -1 so that a signal that never fires can't pass. The expected 1000 is the balance
    // before the 100 coins are taken.
    int balanceAtSignal = -1;
    Connection c = ButtonUpgradeParameters::coinsSpending.Connect([&] { balanceAtSignal = GlobalVariables::softCurrency1; });
    upgrade[0]->PressButton();
    EXPECT_EQ(balanceAtSignal, 1000);
}

}  // namespace
