// The bonus-level offer and its neighbours: the offers alternate the arcade run and the drag race
// with each played video and never on a skip, the skip waits for a pending video, the start screen
// starts the race on its first touch, and the coin bonus pays 50 and then 5 more each time.

#include "offers/inter_bonus_window.h"
#include "offers/level_bonus.h"
#include "offers/play_level_bonus.h"

#include "offers_fixture.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

namespace {

// The offer window answers through two signals, so the fixture gathers what they carry: `loaded`
// keeps the requested level names in order and `menus` counts the returns to the menu.
class BonusOffer : public OffersFixture {
protected:
    // The window's references are filled before Init is called by hand. The signals are connected
    // after it, and one frame then passes before a test shows the offer.
    LevelBonus* Build() {
        GameObject* object = GameObject::Create("LevelBonus");
        bonus = object->AddComponent<LevelBonus>();
        bonus->buttonBonus = ButtonOn("Bonus");
        bonus->buttonNoThanks = ButtonOn("NoThanks");
        bonus->windowsTransform = GameObject::Create("Card")->transform();
        bonus->windowsBlow = Curve::Linear(0, 0, 1, 1);
        bonus->image_Arcade = GameObject::Create("Arcade");
        bonus->image_DragRacing = GameObject::Create("DragRacing");
        bonus->Init();
        bonus->bonusLevelRequested.Connect(*bonus, [this](const std::string& name) { loaded.push_back(name); });
        bonus->menuRequested.Connect(*bonus, [this] { ++menus; });
        Frame();
        return bonus;
    }
    // One showing, played for a video.
    void PlayOffer() {
        bonus->ShowGift();
        bonus->GetAndPlay();
        // The fixture's video lasts 1 s and this runs 1.5 s of frames, so the reward callback has
        // come by the time PlayOffer returns.
        VideoPlays();
    }

    LevelBonus* bonus = nullptr;
    std::vector<std::string> loaded;
    int menus = 0;
};

TEST_F(BonusOffer, TheOffersAlternateWithEachPlayedVideo) {
    Build();
    bonus->ShowGift();
    EXPECT_TRUE(bonus->image_Arcade->activeSelf()) << "the first offer ever is the arcade run";
    EXPECT_FALSE(bonus->image_DragRacing->activeSelf());
    bonus->GetAndPlay();
    VideoPlays();
    EXPECT_EQ(loaded, std::vector<std::string>{"Arcade"});
    EXPECT_EQ(SettingsStore::GetInt("BonusVariant"), 1);

    bonus->ShowGift();
    EXPECT_TRUE(bonus->image_DragRacing->activeSelf());
    EXPECT_FALSE(bonus->image_Arcade->activeSelf());
    bonus->GetAndPlay();
    VideoPlays();
    PlayOffer();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Arcade", "DragRacing", "Arcade"}));
    // Three plays leave the same 1 that the first play left, so the stored value switches between
    // the two offers and does not count the plays.
    EXPECT_EQ(SettingsStore::GetInt("BonusVariant"), 1);
    EXPECT_EQ(menus, 0);
}

TEST_F(BonusOffer, ASkipLeavesTheNextOfferAsItWas) {
    Build();
    // Starting from 1 instead of the default 0 lets the last check tell a value left alone from
    // one that was reset.
    SettingsStore::SetInt("BonusVariant", 1);
    bonus->ShowGift();
    EXPECT_FALSE(Shown(bonus->buttonNoThanks));
    // At 60 frames a second this is 174 frames, and the 0.2 s below adds 12. The button must
    // therefore appear between 2.9 and 3.1 s after the showing.
    Seconds(2.9f);
    EXPECT_FALSE(Shown(bonus->buttonNoThanks));
    Seconds(0.2f);
    ASSERT_TRUE(Shown(bonus->buttonNoThanks)) << "the skip after 3 s";
    bonus->GoToMenu();
    bonus->GoToMenu();
    EXPECT_EQ(menus, 1) << "one action per showing";
    EXPECT_EQ(SettingsStore::GetInt("BonusVariant"), 1);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(BonusOffer, TheSkipDoesNothingWhileAVideoIsOnItsWay) {
    Build();
    bonus->ShowGift();
    // This video closes without a reward. The setting is static, so it has to be in place before
    // the request; TearDown puts the default back.
    AdMediationService::behaviour.next = AdOutcome::Close;
    bonus->GetAndPlay();
    EXPECT_TRUE(bonus->rewardedIsProcess);
    bonus->GoToMenu();
    EXPECT_EQ(menus, 0);
    VideoPlays();
    // The closed video re-arms the window and brings the skip.
    EXPECT_TRUE(bonus->init);
    EXPECT_TRUE(Shown(bonus->buttonNoThanks));
    EXPECT_TRUE(loaded.empty());
    // No reward means no switch: the value is still 0 and the arcade run stays the next offer.
    EXPECT_EQ(SettingsStore::GetInt("BonusVariant"), 0);
    bonus->GoToMenu();
    EXPECT_EQ(menus, 1);
}

TEST_F(BonusOffer, TheCardPopsInOverHalfASecond) {
    Build();
    bonus->ShowGift();
    Seconds(0.25f);
    // Fifteen frames are half of the pop-in, and the linear curve gives 0.5 there. One frame moves
    // the scale by about 0.033, so the tolerance forgives a shift of a single frame.
    EXPECT_NEAR(bonus->windowsTransform->localScale().x, 0.5f, 0.05f);
    EXPECT_EQ(bonus->windowsTransform->localScale().z, 1);
    Seconds(0.3f);
    EXPECT_NEAR(bonus->windowsTransform->localScale().x, 1, 0.05f);
}

TEST(PlayLevelBonusTest, TheFirstTouchStartsTheRaceAndHidesTheArea) {
    Statics::ResetAll();
    World world;
    auto* area = GameObject::Create("BonusPlay")->AddComponent<PlayLevelBonus>();
    world.Frame(1.0f / 60);
    // Cleared after the first frame, so that the true checked below can come from the touch alone.
    GlobalVariables::startLevel = false;
    area->OnPointerDown(PointerEventData{});
    EXPECT_TRUE(GlobalVariables::startLevel);
    EXPECT_FALSE(area->gameObject()->activeSelf());
    Statics::ResetAll();
}

class CoinBonus : public OffersFixture {};

TEST_F(CoinBonus, PaysFiftyFirstAndFiveMoreEachTime) {
    GameObject* object = GameObject::Create("InterBonus");
    auto* window = object->AddComponent<InterBonusWindow>();
    window->cg = object->AddComponent<CanvasGroup>();
    window->counter = GameObject::Create("Counter")->AddComponent<Text>();
    int earning = 0;
    // The signal belongs to the class, not to one window, and the handler writes to a local of
    // this test by reference.
    InterBonusWindow::coinsEarning.Connect(*window, [&earning] { ++earning; });
    Frame();
    // The window's first frame has already stored the opening amount, before any opening.
    EXPECT_EQ(SettingsStore::GetInt("InterRewardCount"), 50);
    // Each opening pays the stored amount and then raises it by 5: 50 is paid and 55 stored, then
    // 55 is paid and 60 stored.
    for (int amount : {50, 55}) {
        const int before = GlobalVariables::softCurrency1;
        window->OpenWindow();
        EXPECT_EQ(window->counter->text, "+" + std::to_string(amount));
        EXPECT_EQ(window->cg->alpha, 1);
        // The coins arrive about 3 s after the opening, not with it: the balance is unchanged at
        // 2.9 s and raised at 3.1 s.
        Seconds(2.9f);
        EXPECT_EQ(GlobalVariables::softCurrency1, before);
        Seconds(0.2f);
        EXPECT_EQ(GlobalVariables::softCurrency1 - before, amount);
        Seconds(0.6f);
        EXPECT_EQ(window->cg->alpha, 0);
        // A faded window that still blocked raycasts would go on swallowing touches meant for what
        // lies below it.
        EXPECT_FALSE(window->cg->blocksRaycasts);
        EXPECT_EQ(SettingsStore::GetInt("InterRewardCount"), amount + 5);
    }
    EXPECT_EQ(earning, 2);
}

}  // namespace
