/*
 * Checks which unlock panel is on screen, what its button costs and what a purchase does over
 * time. Paying takes the coins and stores the won product at once, while the product button opens
 * only after a highlight has hopped over the group for three seconds. Tests that seed the store do
 * it before Launch(), and those that buy twice let the hopping end in between.
 */
#include "garage/condition_system.h"

#include "garage_fixture.h"

namespace {

using ConditionTest = GarageFixture;

TEST_F(ConditionTest, PanelsFollowTheCategoryAndGroupOnScreen) {
    Launch();
    EXPECT_TRUE(Shown(conditionPanels[0][0]));
    // Counts over all nine panels, because checking the expected one alone would miss a second
    // panel left on.
    int shown = 0;
    for (auto& category : conditionPanels)
        for (GameObject* panel : category) shown += Shown(panel);
    EXPECT_EQ(shown, 1);

    // The third argument says whether the main buttons may show. With false the panel appears and
    // its price button is hidden.
    scg->conditionSystem->SetCondition(1, 2, false);
    EXPECT_FALSE(Shown(conditionPanels[0][0]));
    EXPECT_TRUE(Shown(conditionPanels[1][2]));
    EXPECT_FALSE(prices[1][2]->gameObject()->activeSelf());
    scg->conditionSystem->SetCondition(0, 0, true);
    EXPECT_FALSE(Shown(conditionPanels[1][2]));
    EXPECT_TRUE(Shown(conditionPanels[0][0]));
    EXPECT_TRUE(prices[0][0]->gameObject()->activeSelf());
    // Hidden main buttons stay hidden.
    scg->conditionSystem->SetCondition(1, 2, true);
    EXPECT_FALSE(prices[1][2]->gameObject()->activeSelf());
}

TEST_F(ConditionTest, AGroupThatChangesOnScreenShowsItsOwnPanel) {
    Launch();
    scg->SetGroupCategory(1);
    // The category comes on screen with group 0, so this change must take the old panel away as
    // well as show the new one.
    categories[1]->SetScrollingGroup(1);
    EXPECT_TRUE(Shown(conditionPanels[1][1]));
    EXPECT_FALSE(Shown(conditionPanels[1][0]));
    EXPECT_FALSE(Shown(conditionPanels[0][0]));
}

// A price list of its own per group, from the group's count of unlocked products.
TEST_F(ConditionTest, ThePriceFollowsTheUnlockedCountAndTheLastPriceHidesTheButton) {
    // The rows hold one flag per product: three, seven and eight are unlocked. That gives prices
    // of 3000 and 7000, and no button where nothing is left to buy.
    SettingsStore::SetInt("CreateSettingsShopCustomize", 1);
    SettingsStore::SetString("Category0.G1", "1:1:1:0:0:0:0:0");
    SettingsStore::SetString("Category1.G1", "1:1:1:1:1:1:1:0");
    SettingsStore::SetString("Category2.G1", "1:1:1:1:1:1:1:1");
    SettingsStore::SetInt("SetGlobalVariablesValue", 1);
    SettingsStore::SetInt("SoftCurrency1", 100000);
    // Eight products per group, so that each flag in the rows has a button.
    Launch(8);
    EXPECT_EQ(prices[0][1]->currencyValue, 3000);
    EXPECT_EQ(prices[0][1]->counterValue->text, "<sprite=0> 3000");
    EXPECT_EQ(prices[1][1]->currencyValue, 7000);
    EXPECT_FALSE(prices[2][1]->gameObject()->activeSelf());

    categories[0]->SetScrollingGroup(1);
    SecondAnalyticsService::Sink().Clear();
    prices[0][1]->PressButton();
    // 100000 - 3000. The count goes from 3 to 4 in the same call, and with it the price to 3500.
    EXPECT_EQ(GlobalVariables::softCurrency1, 97000);
    EXPECT_EQ(prices[0][1]->currencyValue, 3500);
    EXPECT_EQ(prices[0][1]->unlockedItems, 4);
    auto events = SecondAnalyticsService::Sink().Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "AddFeatures");
    EXPECT_EQ(events[0]["params"]["NewSkin"], 4);
    // Lets the unlock finish before the next purchase, as interface input is blocked while it
    // runs.
    Seconds(3.1f);

    // The last price: paid, the button goes, and no event.
    scg->SetGroupCategory(1);
    categories[1]->SetScrollingGroup(1);
    prices[1][1]->PressButton();
    // 97000 - 7000, leaving the group complete.
    EXPECT_EQ(GlobalVariables::softCurrency1, 90000);
    EXPECT_FALSE(prices[1][1]->gameObject()->activeSelf());
    EXPECT_TRUE(SecondAnalyticsService::Sink().Take().empty());
    Seconds(3.1f);
    EXPECT_FALSE(groups[1][1]->UnreceivedProduct());
    EXPECT_EQ(SettingsStore::GetString("Category1.G1"), "1:1:1:1:1:1:1:1");
}

TEST_F(ConditionTest, TooFewCoinsBuyNothingAndKeepTheCoins) {
    SettingsStore::SetInt("SetGlobalVariablesValue", 1);
    SettingsStore::SetInt("SoftCurrency1", 1499);
    Launch();
    const std::string before = SettingsStore::GetString("Category0.G0");
    prices[0][0]->PressButton();
    // Longer than an unlock takes, so one that started by mistake would show up in the checks
    // below.
    Seconds(3.5f);
    EXPECT_EQ(GlobalVariables::softCurrency1, 1499);
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 1499);
    EXPECT_EQ(SettingsStore::GetString("Category0.G0"), before);
    EXPECT_EQ(groups[0][0]->GetReceivedProductCount(), 1);
    // One product is unlocked at a fresh start, which sets the price at 2000, so 1499 coins are
    // too few.
    EXPECT_EQ(prices[0][0]->currencyValue, 2000);
    EXPECT_FALSE(groups[0][0]->randomProduct->playRandomAnimation);
}

TEST_F(ConditionTest, APurchaseStoresTheProductInTheFrameItIsPaidFor) {
    SettingsStore::SetInt("SetGlobalVariablesValue", 1);
    SettingsStore::SetInt("SoftCurrency1", 2500);
    Launch();
    prices[0][0]->PressButton();
    // Before the animation has shown anything, coins and product are both in the store.
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 500);
    // The winner is fixed at the moment of payment, and no frame runs before these checks. If the
    // game ended during the animation, the store would already hold both the payment (2500 - 2000
    // = 500) and the product.
    GroupButton* won = groups[0][0]->randomProduct->wonProduct;
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(SettingShopCustomize::IsProductOpened(SettingShopCustomize::ProductKey(0, 0, won->productID)));
    EXPECT_FALSE(won->IsOpened());
    Seconds(3.1f);
    EXPECT_TRUE(won->IsOpened());
    EXPECT_EQ(groups[0][0]->GetReceivedProductCount(), 2);
}

TEST_F(ConditionTest, ARandomUnlockHopsForThreeSecondsWithInputBlocked) {
    SettingsStore::SetInt("CreateSettingsShopCustomize", 1);
    // Three of the four products built are open, so only product 3 can win and the test does not
    // depend on the random numbers.
    SettingsStore::SetString("Category2.G2", "1:1:1:0:0:0:0:0");
    Launch(4);
    scg->SetGroupCategory(2);
    GroupGetRandomProduct* random = groups[2][2]->randomProduct;
    groups[2][2]->GetRandomProduct();
    EXPECT_FALSE(GlobalLockedInput::IsInterfaceInputEnabled());
    // Rounded to 186 frames, about 2.91 seconds; the 13 frames added later bring it to about 3.11,
    // just past the end.
    Seconds(2.9f);
    EXPECT_FALSE(Product(2, 2, 3)->IsOpened());
    Seconds(0.2f);
    EXPECT_TRUE(Product(2, 2, 3)->IsOpened());
    EXPECT_FALSE(random->playRandomAnimation);
    EXPECT_FALSE(Product(2, 2, 3)->effectFrame->activeSelf());
    EXPECT_TRUE(GlobalLockedInput::IsInterfaceInputEnabled());
    EXPECT_EQ(SettingsStore::GetString("Category2.G2"), "1:1:1:1:0:0:0:0");
}

TEST_F(ConditionTest, TheHighlightVisitsAboutTenProductsAndNeverTheSameTwiceInARow) {
    Launch(8);
    GroupGetRandomProduct* random = groups[0][1]->randomProduct;
    groups[0][1]->GetRandomProduct();
    GroupButton* lit = nullptr;
    int hops = 0;
    // 200 frames are about 3.1 seconds, enough for the whole animation, and the limit also stops
    // the loop if the animation never ends.
    for (int i = 0; i < 200 && random->playRandomAnimation; ++i) {
        Frame();
        GroupButton* now = nullptr;
        for (int p = 0; p < 8; ++p)
            if (Product(0, 1, p)->effectFrame->activeSelf()) now = Product(0, 1, p);
        // A hop is counted only when the highlight is on another product than last seen. Repeats
        // would not count and would pull the total below nine.
        if (now && now != lit) {
            ++hops;
            lit = now;
        }
    }
    EXPECT_GE(hops, 9);
    EXPECT_LE(hops, 11);
    EXPECT_EQ(groups[0][1]->GetReceivedProductCount(), 1);
}

}  // namespace
