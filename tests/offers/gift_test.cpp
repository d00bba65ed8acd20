/*
 * Plays won levels through the gift window and checks the bar, the buttons, the stored keys and
 * the garage. Each ShowGift adds 20 points to the current gift, and TapToNext closes the showing,
 * raises the level and asks for the menu or the bonus offer. At 100 a rewarded video unlocks and
 * equips the gift, while No Thanks passes it by; both move on to the next uncollected one of ten
 * and start again from 0. The helpers that write the gift keys need a launched window, as they
 * refresh it afterwards.
 */
#include "offers/gift.h"

#include "platform/ui/rect_transform.h"
#include "gifts_fixture.h"

namespace {

using Shop = SettingShopCustomize;

class GiftTest : public GiftsFixture {
protected:
    // One won level: the window opens, the bar animates its 20 points and the buttons appear.
    void Win(bool bonus = false) {
        gift->ShowGift(bonus);
        // The bar waits 0.5 s and fills for 1 s; 2.6 s leaves time for the buttons after it, but
        // not for the later No Thanks.
        Seconds(2.6f);
    }
    std::string Shown() const { return gift->progresBarValue->text; }
    // The gift keys of a store that has played a while (written over the first launch's values).
    void Stored(const std::string& flags, int id, int progress) {
        SettingsStore::SetString(Gift::kStatusKey, flags);
        SettingsStore::SetInt(Gift::kGiftKey, id);
        SettingsStore::SetInt(Gift::kProgressKey, progress);
        // Makes the window evaluate the new flags; without it accessGift and giftIsReady would
        // still describe the store as it was before.
        gift->GiftIsReady();
    }
    void Status(const std::string& flags) {
        SettingsStore::SetString(Gift::kStatusKey, flags);
        gift->GiftIsReady();
    }
};

TEST_F(GiftTest, EachWinAddsTwentyPointsAndTheFifthOffersTheClaim) {
    LaunchWindows();
    const int level = GlobalVariables::levelOfGame;
    for (int win = 1; win <= 4; ++win) {
        Win();
        EXPECT_EQ(Shown(), std::to_string(20 * win) + "%") << win;
        EXPECT_FLOAT_EQ(gift->progressBarFill->fillAmount(), 0.2f * win) << win;
        EXPECT_TRUE(On(gift->buttonContinue)) << win;
        EXPECT_FALSE(On(gift->buttonClaim)) << win;
        gift->TapToNext();
        EXPECT_EQ(SettingsStore::GetInt(Gift::kProgressKey), 20 * win);
        EXPECT_EQ(SettingsStore::GetInt(Gift::kGiftKey), 0);
        EXPECT_EQ(GlobalVariables::levelOfGame, level + win);
        EXPECT_EQ(menus, win);
    }
    // The bar takes 1 s after its half-second wait: half way at 1 s.
    gift->ShowGift(false);
    Seconds(1.0f);
    // At 1 s the fill is 0.5 s into its run from 80 to 100, so it reads 80 + 10.
    EXPECT_EQ(Shown(), "90%");
    Seconds(1.6f);
    EXPECT_EQ(Shown(), "100%");
    EXPECT_TRUE(On(gift->buttonClaim));
    EXPECT_FALSE(On(gift->buttonContinue));
    EXPECT_FALSE(On(gift->buttonNoThanks));
    Seconds(3.05f);
    EXPECT_TRUE(On(gift->buttonNoThanks));
    // 100 is never stored: the progress key still reads the last stored value.
    EXPECT_EQ(SettingsStore::GetInt(Gift::kProgressKey), 80);
}

TEST_F(GiftTest, AClaimedVideoUnlocksAndEquipsTheGiftAndStartsTheNext) {
    LaunchWindows();
    // 80 stored points put the next win at 100, which brings the claim button without playing four
    // levels first.
    Stored("0:0:0:0:0:0:0:0:0:0", 0, 80);
    Win();
    ASSERT_TRUE(On(gift->buttonClaim));
    gift->buttonClaim->Click();
    EXPECT_TRUE(gift->rewardedIsProcess);
    WatchTo(AdOutcome::Reward);
    // Gift 0 is premium body 1.
    EXPECT_TRUE(Shop::IsProductOpened("Category0.G1.P1"));
    EXPECT_TRUE(Product(0, 1, 1)->IsOpened());
    EXPECT_EQ(GlobalVariables::currentSkinGroupCar, 1);
    EXPECT_EQ(GlobalVariables::currentSkinCar, 1);
    EXPECT_EQ(SettingsStore::GetString(Gift::kStatusKey), "1:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(SettingsStore::GetInt(Gift::kGiftKey), 1);
    EXPECT_EQ(SettingsStore::GetInt(Gift::kProgressKey), 0);
    EXPECT_TRUE(On(gift->buttonContinue));
    EXPECT_FALSE(On(gift->buttonClaim));
    EXPECT_TRUE(On(gift->giftCollected));
    EXPECT_FALSE(On(gift->progress));
    // The same report again grants nothing more.
    gift->RewardedComplete();
    // The current gift is 1 by now, so a second grant would show as a second 1 in the flags.
    EXPECT_EQ(SettingsStore::GetString(Gift::kStatusKey), "1:0:0:0:0:0:0:0:0:0");
    EXPECT_FALSE(Shop::IsProductOpened("Category2.G1.P1"));
    const int level = GlobalVariables::levelOfGame;
    gift->buttonContinue->Click();
    EXPECT_EQ(GlobalVariables::levelOfGame, level + 1);
    // The claim has already moved on to gift 1; Continue only leaves the window and must not skip
    // another gift.
    EXPECT_EQ(SettingsStore::GetInt(Gift::kGiftKey), 1);
    EXPECT_EQ(SettingsStore::GetInt(Gift::kProgressKey), 0);
    EXPECT_EQ(menus, 1);
    // The next showing is gift 1 at 20 %.
    Win();
    EXPECT_EQ(gift->curreinGiftID, 1);
    EXPECT_EQ(Shown(), "20%");
}

TEST_F(GiftTest, AClosedVideoLeavesTheGiftAndOffersNoThanksWhichSkipsIt) {
    LaunchWindows();
    Stored("0:0:0:0:0:0:0:0:0:0", 0, 80);
    Win();
    gift->GetAndNext();
    WatchTo(AdOutcome::Close);
    EXPECT_FALSE(Shop::IsProductOpened("Category0.G1.P1"));
    EXPECT_TRUE(On(gift->buttonNoThanks));
    EXPECT_TRUE(On(gift->buttonClaim));
    EXPECT_TRUE(gift->init);
    gift->buttonNoThanks->Click();
    // Skipping leaves the flag at 0, so gift 0 can come round again later, while the id moves on
    // and the points are lost.
    EXPECT_EQ(SettingsStore::GetString(Gift::kStatusKey), "0:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(SettingsStore::GetInt(Gift::kGiftKey), 1);
    EXPECT_EQ(SettingsStore::GetInt(Gift::kProgressKey), 0);
    EXPECT_EQ(menus, 1);
    // A second press of the same showing changes nothing.
    gift->TapToNext();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(SettingsStore::GetInt(Gift::kGiftKey), 1);
}

TEST_F(GiftTest, WithoutALoadedVideoClaimDoesNothing) {
    // No rewarded video is filled in this launch, so the claim press has nothing to show and the
    // showing stays open for another choice.
    LaunchWindows(false);
    Stored("0:0:0:0:0:0:0:0:0:0", 0, 80);
    Win();
    gift->GetAndNext();
    Seconds(2);
    EXPECT_TRUE(gift->init);
    EXPECT_FALSE(gift->rewardedIsProcess);
    EXPECT_FALSE(AdMediationService::OnScreen().has_value());
    EXPECT_FALSE(Shop::IsProductOpened("Category0.G1.P1"));
}

// SetNewGiftID by collected flags and starting index: the next uncollected gift, cyclically; with
// all collected it comes back where it started.
TEST_F(GiftTest, TheCycleOfTenStepsToTheNextUncollectedGift) {
    LaunchWindows();
    // For example, from 0 with flags 1 and 2 set the search lands on 3, and from 9 it wraps to 0.
    // The starting gift is the result only when the other nine are collected.
    struct Case {
        const char* status;
        int from;
        int to;
    } cases[] = {
        {"0:0:0:0:0:0:0:0:0:0", 0, 1}, {"0:0:0:0:0:0:0:0:0:0", 9, 0}, {"0:1:1:0:0:0:0:0:0:0", 0, 3},
        {"1:1:1:1:1:1:1:1:1:0", 4, 9}, {"0:1:1:1:1:1:1:1:1:1", 3, 0}, {"1:1:1:1:1:1:1:1:1:1", 6, 6},
        // The skipped gift comes round again after the others.
        {"0:1:1:1:1:1:1:1:1:1", 0, 0},
    };
    for (const Case& c : cases) {
        Status(c.status);
        gift->curreinGiftID = c.from;
        gift->SetNewGiftID();
        EXPECT_EQ(gift->curreinGiftID, c.to) << c.status << " from " << c.from;
    }
    Status("1:1:1:1:1:1:1:1:1:0");
    EXPECT_TRUE(gift->giftIsReady);
    Status("1:1:1:1:1:1:1:1:1:1");
    EXPECT_FALSE(gift->giftIsReady);
    // An unreadable flag reads as uncollected.
    Status("1:1:x:1:1:1:1:1:1:1");
    EXPECT_TRUE(gift->giftIsReady);
    EXPECT_FALSE(gift->accessGift[2]);
}

TEST_F(GiftTest, ClaimingTheLastGiftEndsTheCycle) {
    LaunchWindows();
    Stored("1:1:1:1:1:1:1:1:1:0", 9, 80);
    ASSERT_TRUE(gift->giftIsReady);
    Win();
    // Ids count from 0 and the picture fields from 1: id 9 takes imageGift10 and its own size, 420
    // wide.
    EXPECT_EQ(gift->giftImage->sprite, "GiftPicture9");
    EXPECT_EQ(gift->giftImage->rectTransform()->sizeDelta.x, 420);
    gift->GetAndNext();
    WatchTo(AdOutcome::Reward);
    // Gift 9 is premium engine 3.
    EXPECT_TRUE(Shop::IsProductOpened("Category1.G1.P3"));
    EXPECT_EQ(GlobalVariables::currentSkinGroupEngine, 1);
    EXPECT_EQ(GlobalVariables::currentSkinEngine, 3);
    EXPECT_EQ(SettingsStore::GetString(Gift::kStatusKey), "1:1:1:1:1:1:1:1:1:1");
    // The claim itself brings this up to date; the test needs no relaunch or GiftIsReady call.
    EXPECT_FALSE(gift->giftIsReady);
}

TEST_F(GiftTest, AGiftUnlockedInTheGarageIsPassedOverAtZero) {
    LaunchWindows();
    Stored("0:0:0:0:0:0:0:0:0:0", 0, 80);
    // The garage unlock leaves the gift's flag at 0, so only a look at the product itself can tell
    // that gift 0 is gone.
    groups[0][1]->SetOpenedProduct(1);  // gift 0's body, bought in the garage
    Win();
    EXPECT_EQ(gift->curreinGiftID, 1);
    EXPECT_EQ(SettingsStore::GetInt(Gift::kGiftKey), 1);
    // The 80 points belonged to gift 0: gift 1 starts at 0 and gets this win's 20, not 100.
    EXPECT_EQ(Shown(), "20%");
    EXPECT_TRUE(On(gift->buttonContinue));
}

TEST_F(GiftTest, PastTheLastGiftTheBarGoesOnWithTheFirstUncollected) {
    LaunchWindows();
    Stored("0:1:1:1:1:1:1:1:1:0", 9, 0);
    groups[1][1]->SetOpenedProduct(3);  // gift 9's engine, from the garage
    Win();
    // Gift 9 has flag 0 but is already owned; the search wraps past the end and finds gift 0, the
    // only other one not collected.
    EXPECT_EQ(gift->curreinGiftID, 0);
    EXPECT_EQ(SettingsStore::GetInt(Gift::kGiftKey), 0);
    EXPECT_EQ(gift->giftImage->sprite, "GiftPicture0");
}

TEST_F(GiftTest, WithTheBonusLevelAskedForTheWindowLeavesForTheOffer) {
    LaunchWindows();
    const int level = GlobalVariables::levelOfGame;
    Win(true);
    gift->TapToNext();
    EXPECT_EQ(bonusOffers, 1);
    EXPECT_EQ(menus, 0);
    // The level counts in both ways of leaving; only the request that follows differs.
    EXPECT_EQ(GlobalVariables::levelOfGame, level + 1);
    EXPECT_FALSE(gift->gameObject()->activeSelf());
}

TEST_F(GiftTest, ThePopInScalesTheBodyAlongItsCurveInHalfASecond) {
    LaunchWindows();
    gift->windowsBlow = Curve::Linear(0, 0.2f, 1, 1);
    gift->ShowGift(false);
    Seconds(0.25f);
    // 0.25 s is half of the pop-in, where the curve from 0.2 to 1 gives 0.2 + 0.8 / 2 = 0.6; the
    // tolerance leaves room for the frame step.
    EXPECT_NEAR(gift->windowsTransform->transform()->localScale().x, 0.6f, 0.05f);
    Seconds(0.3f);
    EXPECT_NEAR(gift->windowsTransform->transform()->localScale().x, 1.0f, 0.03f);
    EXPECT_FLOAT_EQ(gift->windowsTransform->transform()->localScale().z, 1.0f);
}

}  // namespace
