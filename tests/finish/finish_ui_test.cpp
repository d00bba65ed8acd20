// The finish screen on a small world: its windows and buttons as bare objects, no ad service and
// none of the progression windows, so their branches stay untaken as in today's game.

#include "finish/finish_ui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/engine/world_system.h"
#include "platform/services/attribution_service.h"
#include "platform/services/event_sink.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "offers/car_opponent_window.h"
#include "offers/collection_window.h"
#include "offers/gift.h"
#include "offers/try_new_car.h"
#include "offers/try_new_car_saving.h"

namespace {

bool Logged(const std::string& text) {
    for (const LogLine& line : Log::Peek())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

class FinishUITest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        Time::Reset();
        SettingsStore::UseMemoryBackend();
        SettingShopCustomize::ResetCatalogue();
        GlobalVariables::levelOfGame = 3;

        screen = GameObject::Create("FinishUI")->AddComponent<FinishUI>();
        screen->levelMultiplier = Window("Needle");
        screen->levelRoulette = Window("Roulette");
        screen->levelComplete = Window("Complete");
        screen->levelFilled = Window("Failed");
        screen->title = TextOn("Title");
        screen->rewardCollected = TextOn("Reward");
        screen->buttonNext = ButtonOn("Next");
        screen->buttonMultiply = ButtonOn("Multiply");
        screen->buttonNoThanks = ButtonOn("NoThanks");
        screen->buttonRetry = ButtonOn("Retry");
        screen->buttonNextText = TextOn("NextLabel");
        screen->rewardAfterMulty = TextOn("MultiplyLabel");
        screen->multyplyFactor = TextOn("Factor");
        world.Frame(1.0f / 60);
    }
    void TearDown() override { Statics::ResetAll(); }

    GameObject* Window(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }
    // The screen again with the windows set after it started, as a scene wires them before.
    void RestartScreen() {
        GameObject* old = screen->gameObject();
        auto* fresh = GameObject::Create("FinishUI2")->AddComponent<FinishUI>();
        fresh->levelMultiplier = screen->levelMultiplier;
        fresh->levelRoulette = screen->levelRoulette;
        fresh->levelComplete = screen->levelComplete;
        fresh->levelFilled = screen->levelFilled;
        fresh->title = screen->title;
        fresh->rewardCollected = screen->rewardCollected;
        fresh->buttonNext = screen->buttonNext;
        fresh->buttonMultiply = screen->buttonMultiply;
        fresh->buttonNoThanks = screen->buttonNoThanks;
        fresh->buttonRetry = screen->buttonRetry;
        fresh->buttonNextText = screen->buttonNextText;
        fresh->rewardAfterMulty = screen->rewardAfterMulty;
        fresh->multyplyFactor = screen->multyplyFactor;
        fresh->carOpponentWindow = screen->carOpponentWindow;
        fresh->tryNewCarSaving = screen->tryNewCarSaving;
        GameObject::Destroy(old);
        screen = fresh;
        world.Frame(1.0f / 60);
    }
    Text* TextOn(const char* name) { return GameObject::Create(name)->AddComponent<Text>(); }
    Button* ButtonOn(const char* name) { return GameObject::Create(name)->AddComponent<Button>(); }
    void Step(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.Frame(1.0f / 60);
    }
    bool Shown(Component* c) const { return c->gameObject()->activeSelf(); }

    // A won needle level whose last reward point was worth `points`, up to the open window.
    void WinWithRewardPoint(int points) {
        screen->SetWindow(true, false);
        FinishUI::SetReward(points);
        FinishUI::ShowFinalWindow(true, false, false);
        world.Frame(1.0f / 60);
    }

    World world;
    FinishUI* screen = nullptr;
};

TEST_F(FinishUITest, SetReward_DoublesAndTheLastCallWins) {
    for (int points : {20, 40, 80}) FinishUI::SetReward(points);
    EXPECT_EQ(FinishUI::coinReward, 160);
}

// The needle example: a point of 20 with the basic car 0 at level 0 shows +44; the video pays the
// factor on offer when it succeeds.
TEST_F(FinishUITest, Multiply_PaysTheFactorOnOfferWhenTheVideoSucceeds) {
    struct Case {
        float secondsOpen;
        int32_t paid;
    };
    for (Case c : {Case{1.0f, 220}, Case{2.5f, 176}, Case{3.5f, 132}, Case{4.5f, 88}}) {
        // An ordinary level each time: the payout moves the level on, and level 5 has its own window.
        GlobalVariables::levelOfGame = 3;
        const int32_t before = GlobalVariables::softCurrency1;
        WinWithRewardPoint(20);
        EXPECT_EQ(screen->rewardCollected->text, "+44");
        Step(c.secondsOpen);
        screen->RewardedComplete();
        EXPECT_EQ(screen->rewardCollected->text, "+" + std::to_string(c.paid)) << c.secondsOpen;
        Step(2.1f);
        EXPECT_EQ(GlobalVariables::softCurrency1 - before, c.paid) << c.secondsOpen;
        Step(3);
    }
}

TEST_F(FinishUITest, Decline_PaysTheRewardWithTheCarBonusOnce) {
    WinWithRewardPoint(20);
    Step(4.1f);
    ASSERT_TRUE(Shown(screen->buttonNoThanks));
    screen->TapToNext();
    screen->TapToNext();
    Step(2.1f);
    EXPECT_EQ(GlobalVariables::softCurrency1, 44);
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 44);
    Step(1.5f);
    EXPECT_EQ(GlobalVariables::levelOfGame, 4);
}

TEST_F(FinishUITest, FallbackRewardOfFiveKeepsItsValue) {
    screen->SetWindow(true, false);
    FinishUI::coinReward = 5;
    FinishUI::ShowFinalWindow(true, false, false);
    world.Frame(1.0f / 60);
    EXPECT_EQ(screen->rewardCollected->text, "+5");
}

TEST_F(FinishUITest, Offer_CountsDownFiveToTwoAndShowsNoThanksAfterFourSeconds) {
    WinWithRewardPoint(20);
    EXPECT_FALSE(Shown(screen->buttonNext));
    EXPECT_TRUE(Shown(screen->buttonMultiply));
    EXPECT_EQ(screen->rewardAfterMulty->text, "<size=50%>Collect<size=100%>\n220<sprite=0>");
    struct Expect {
        float at;
        const char* factor;
        float size;
        int32_t amount;
        bool noThanks;
    };
    float now = 0;
    for (Expect e : {Expect{0.5f, "5x", 95, 220, false}, Expect{2.5f, "4x", 90, 176, false},
                     Expect{3.5f, "3x", 85, 132, false}, Expect{4.5f, "2x", 80, 88, true}}) {
        Step(e.at - now);
        now = e.at;
        EXPECT_EQ(screen->multyplyFactor->text, e.factor) << e.at;
        EXPECT_EQ(screen->multyplyFactor->fontSize, e.size) << e.at;
        EXPECT_EQ(screen->multyplyFactorValue, e.amount / 44) << e.at;
        EXPECT_NE(screen->rewardAfterMulty->text.find("\n" + std::to_string(e.amount) + "<"), std::string::npos) << e.at;
        EXPECT_EQ(Shown(screen->buttonNoThanks), e.noThanks) << e.at;
    }
}

TEST_F(FinishUITest, Offer_NoThanksStaysHiddenWhileTheVideoRuns) {
    WinWithRewardPoint(20);
    screen->rewardedIsProcess = true;
    Step(4.5f);
    EXPECT_FALSE(Shown(screen->buttonNoThanks));
    screen->RewardedFailed();
    EXPECT_TRUE(Shown(screen->buttonNoThanks));
    EXPECT_TRUE(screen->init);
}

TEST_F(FinishUITest, RewardedFailed_AfterThePaymentChangesNothing) {
    WinWithRewardPoint(20);
    screen->init = false;
    screen->RewardedComplete();
    screen->RewardedFailed();
    EXPECT_FALSE(screen->init);
    EXPECT_FALSE(Shown(screen->buttonNoThanks));
}

TEST_F(FinishUITest, LevelOne_OffersOnlyTheCollectButton) {
    GlobalVariables::levelOfGame = 1;
    WinWithRewardPoint(20);
    EXPECT_TRUE(Shown(screen->buttonNext));
    EXPECT_FALSE(Shown(screen->buttonMultiply));
    EXPECT_EQ(screen->title->text, "Level <size=85%>1 <size=100%>Complete");
}

// The windows between the reward game and the level-complete window are the screen's own typed
// references: level 5 won opens the opponent's car prize, lost its test drive, and a won test-drive
// level the keep-the-car offer; each window's report carries the flow on.
TEST_F(FinishUITest, LevelFive_TheOpponentCarWindowComesBeforeTheLevelComplete) {
    GlobalVariables::levelOfGame = 5;
    auto* window = GameObject::Create("CarOpponentWindow")->AddComponent<CarOpponentWindow>();
    window->cg = window->gameObject()->AddComponent<CanvasGroup>();
    window->textYouWin = GameObject::Create("YouWin");
    window->textLevelFailed = GameObject::Create("LevelFailed");
    window->buttonNoThanksPrize = ButtonOn("SkipPrize");
    window->buttonNoThanksTestDrive = ButtonOn("SkipTestDrive");
    screen->carOpponentWindow = window;
    RestartScreen();

    WinWithRewardPoint(20);
    EXPECT_FALSE(screen->levelComplete->activeSelf()) << "the prize window comes first";
    EXPECT_EQ(window->cg->alpha, 1);
    EXPECT_TRUE(window->textYouWin->activeSelf());
    EXPECT_FALSE(window->textLevelFailed->activeSelf());
    EXPECT_FALSE(Logged("Component 'CarOpponentWindow' is null"));
    Step(3.1f);
    ASSERT_TRUE(Shown(window->buttonNoThanksPrize));
    window->buttonNoThanksPrize->Click();
    Step(0.1f);
    EXPECT_TRUE(screen->levelComplete->activeSelf()) << "the skip carries on to the level-complete window";

    // Lost: the test-drive form, and its skip shows the failed window with the retry at once.
    screen->SetWindow(false, false);
    EXPECT_FALSE(screen->levelFilled->activeSelf());
    EXPECT_TRUE(window->textLevelFailed->activeSelf());
    EXPECT_FALSE(window->textYouWin->activeSelf());
    Step(3.1f);
    window->buttonNoThanksTestDrive->Click();
    EXPECT_TRUE(screen->levelFilled->activeSelf());
    EXPECT_TRUE(Shown(screen->buttonRetry));

    // Once the car was lent, a later loss goes straight to the retry.
    SettingsStore::SetInt("TestDrive", 1);
    screen->SetWindow(false, false);
    EXPECT_TRUE(screen->levelFilled->activeSelf());
}

TEST_F(FinishUITest, LevelFive_WithoutItsWindowSaysSo) {
    GlobalVariables::levelOfGame = 5;
    WinWithRewardPoint(20);
    EXPECT_TRUE(Logged("Component 'CarOpponentWindow' is null"));
    EXPECT_FALSE(screen->levelComplete->activeSelf()) << "no window skipped in silence";
}

TEST_F(FinishUITest, AWonTestDriveLevel_OffersToKeepTheCarFirst) {
    struct Case {
        int level;
        bool lent, offerReady, keepOffer;
    };
    const Case cases[] = {{4, true, true, true},   {4, false, true, false}, {4, true, false, false},
                          {3, true, true, false},  {10, true, true, false}, {2, true, true, true}};
    auto* keep = GameObject::Create("TryNewCarSaving")->AddComponent<TryNewCarSaving>();
    keep->cg = keep->gameObject()->AddComponent<CanvasGroup>();
    screen->tryNewCarSaving = keep;
    RestartScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GlobalVariables::levelOfGame = c.level;
        SettingsStore::SetInt("TestDriveStartLevel", c.lent ? 1 : 0);
        TryNewCar::offerReady = c.offerReady;
        keep->cg->alpha = 0;
        WinWithRewardPoint(20);
        EXPECT_EQ(keep->cg->alpha == 1, c.keepOffer);
        EXPECT_EQ(screen->levelComplete->activeSelf(), !c.keepOffer);
        if (c.keepOffer) {
            Step(3.1f);
            keep->TapToSkipSaveCar();
            Step(0.1f);
            EXPECT_TRUE(screen->levelComplete->activeSelf());
            EXPECT_EQ(SettingsStore::GetInt("TestDriveStartLevel"), 0) << "declining takes the car back";
        }
    }
}

TEST_F(FinishUITest, Loss_ShowsTheFailedWindowAndTheRetryTwoSecondsLater) {
    screen->SetWindow(false, false);
    EXPECT_TRUE(screen->levelFilled->activeSelf());
    EXPECT_FALSE(screen->levelMultiplier->activeSelf());
    Step(1.9f);
    EXPECT_FALSE(Shown(screen->buttonRetry));
    Step(0.2f);
    EXPECT_TRUE(Shown(screen->buttonRetry));
}

TEST_F(FinishUITest, Win_OpensTheRewardGameTheLevelUses) {
    screen->SetWindow(true, true);
    EXPECT_TRUE(screen->levelRoulette->activeSelf());
    EXPECT_FALSE(screen->levelMultiplier->activeSelf());
    screen->SetWindow(true, false);
    EXPECT_TRUE(screen->levelMultiplier->activeSelf());
    EXPECT_FALSE(screen->levelRoulette->activeSelf());
}

TEST_F(FinishUITest, BonusLevel_PaysThirtyAPickupAndKeepsTheLevel) {
    GlobalVariables::softCurrency2 = 4;
    screen->SetFinishBonus();
    EXPECT_EQ(screen->rewardCollected->text, "+120");
    EXPECT_FALSE(Shown(screen->buttonMultiply));
    screen->TapToNext();
    Step(4);
    EXPECT_EQ(GlobalVariables::softCurrency1, 120);
    EXPECT_EQ(GlobalVariables::softCurrency2, 0);
    EXPECT_EQ(GlobalVariables::levelOfGame, 3);
}

// The game's store on disk, committed at the end of every frame as the app commits it, and what a
// game killed at that moment finds on its next launch: the file opened afresh, the record thrown away.
class FinishUIOnDisk : public FinishUITest {
protected:
    struct FrameCommit : WorldSystem {
        SystemSlot slot() const override { return SystemSlot::StoreCommit; }
        void EndFrame() override { SettingsStore::EndFrame(); }
    };
    struct Stored {
        int level;
        int coins;
        bool operator<(const Stored& o) const { return std::pair(level, coins) < std::pair(o.level, o.coins); }
        bool operator==(const Stored& o) const { return level == o.level && coins == o.coins; }
    };

    void SetUp() override {
        FinishUITest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "mudline-payout-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::string error;
        std::unique_ptr<SqliteBackend> backend = SqliteBackend::Open(dir, error);
        ASSERT_TRUE(backend) << error;
        SettingsStore::SetBackend(std::move(backend));
        world.AddSystem(&commit);
        GlobalVariables::worldOfGame = 1;
        GlobalVariables::softCurrency1 = 100;
        GlobalVariables::SaveCurrency();
        GlobalVariables::SaveLevel();
        world.Frame(1.0f / 60);
    }
    void TearDown() override {
        world.RemoveSystem(&commit);
        SettingsStore::UseMemoryBackend();
        std::filesystem::remove_all(dir);
        FinishUITest::TearDown();
    }
    Stored AfterAKill() const {
        std::string error;
        std::unique_ptr<SqliteBackend> reopened = SqliteBackend::Open(dir, error);
        EXPECT_TRUE(reopened) << error;
        auto get = [&](const char* key) {
            const StoreValue* v = reopened ? reopened->Find(key) : nullptr;
            return v ? v->i : -1;
        };
        return {get("LevelOfGame"), get("SoftCurrency1")};
    }

    FrameCommit commit;
    std::string dir;
};

// Whenever the game dies after the player collects, its next launch finds level 3 unpaid or level 4
// with the coins, never the coins with level 3 still to win (and to be paid for again).
TEST_F(FinishUIOnDisk, CoinsAndTheNextLevelReachTheDiskInOneCommit) {
    for (const char* collect : {"decline", "video"}) {
        SCOPED_TRACE(collect);
        GlobalVariables::levelOfGame = 3;
        GlobalVariables::softCurrency1 = 100;
        GlobalVariables::SaveCurrency();
        GlobalVariables::SaveLevel();
        world.Frame(1.0f / 60);
        WinWithRewardPoint(20);
        Step(1);
        int paid = 44;
        if (std::string(collect) == "video") {
            screen->RewardedComplete();
            paid = 5 * 44;
        } else {
            screen->TapToNext();
        }
        const Stored before{3, 100}, after{4, 100 + paid};
        std::set<Stored> seen;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            world.Frame(1.0f / 60);
            const Stored stored = AfterAKill();
            seen.insert(stored);
            ASSERT_TRUE(stored == before || stored == after)
                << "frame " << frame << ": level " << stored.level << " with " << stored.coins << " coins";
            // What the game shows is what a launch would find, once the coins are paid.
            if (stored == after) {
                EXPECT_EQ(GlobalVariables::softCurrency1, after.coins);
                EXPECT_EQ(GlobalVariables::levelOfGame, after.level);
            }
        }
        EXPECT_EQ(seen, (std::set<Stored>{before, after}));
    }
}

// A video's success that arrives after the decline has paid (its close was reported first) pays
// nothing more and moves no further level.
TEST_F(FinishUIOnDisk, ALateVideoSuccessAfterTheDeclinePaysNothingMore) {
    WinWithRewardPoint(20);
    Step(4.1f);
    screen->rewardedIsProcess = true;
    screen->RewardedFailed();
    screen->TapToNext();
    Step(2.5f);
    screen->RewardedComplete();
    Step(4);
    EXPECT_EQ(GlobalVariables::softCurrency1, 144);
    EXPECT_EQ(GlobalVariables::levelOfGame, 4);
    EXPECT_TRUE((AfterAKill() == Stored{4, 144}));
}

// Factors by selected body and upgrade level, including the rows that do not follow the pattern.
TEST(FinishUICarBonus, FactorTable) {
    struct Case {
        int group, product, level;
        float factor;
    };
    for (Case c : {Case{0, 0, 0, 0.1f}, Case{0, 1, 7, 0.85f}, Case{0, 1, 8, 0.6f}, Case{0, 5, 9, 1.1f},
                   Case{1, 6, 9, 2.2f}, Case{2, 3, 9, 3}, Case{2, 4, 0, 1}, Case{2, 5, 0, 0}, Case{3, 0, 0, 0},
                   Case{0, 0, 10, 0}, Case{0, 0, -1, 0}})
        EXPECT_FLOAT_EQ(FinishUI::CarBonusFactor(c.group, c.product, c.level), c.factor)
            << c.group << "/" << c.product << " L" << c.level;
}

// Which upgrade level a body reads: its own, in its own group's array (the premium and prize-room
// bodies once read the basic bodies' levels); the product computed in single precision and
// truncated.
TEST(FinishUICarBonus, BonusReadsTheSelectedBodysOwnLevel) {
    Statics::ResetAll();
    SettingShopCustomize::ResetCatalogue();
    SettingShopCustomize::carBasicUpgradeIndex = {0, 8, 9, 0, 0, 0, 0, 0, 0, 0};
    SettingShopCustomize::carPremiumUpgradeIndex = {0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    SettingShopCustomize::carPrizeRoomUpgradeIndex = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    struct Case {
        int group, product;
        int32_t reward, withBonus;
    };
    for (Case c : {Case{0, 1, 100, 160}, Case{2, 3, 100, 320}, Case{2, 4, 100, 250}, Case{1, 1, 7, 16},
                   Case{0, 0, 5, 5}, Case{2, 7, 100, 100}, Case{1, 0, 10, 20}}) {
        GlobalVariables::currentSkinGroupCar = c.group;
        GlobalVariables::currentSkinCar = c.product;
        EXPECT_EQ(FinishUI::WithCarBonus(c.reward), c.withBonus) << c.group << "/" << c.product;
    }
    Statics::ResetAll();
}

// The attribution milestones over a run of completed levels, from a store with or without the key.
TEST(FinishUIMilestones, SentOnceEachInOrderAndNeverWithoutTheFirst) {
    Log::SetEcho(false);
    Statics::ResetAll();
    struct Case {
        bool startKey;
        std::vector<int> levels;
        std::vector<std::string> sent;
    };
    for (const Case& c : {Case{false, {9, 10, 10, 15, 16, 20, 25, 30, 35}, {"level_complete_10", "level_complete_15",
                                                                           "level_complete_20", "level_complete_25",
                                                                           "level_complete_30"}},
                          Case{false, {15, 20, 30}, {}}, Case{true, {20, 25}, {"level_complete_20", "level_complete_25"}}}) {
        SettingsStore::UseMemoryBackend();
        AttributionService::Sink().Clear();
        if (c.startKey) SettingsStore::SetInt(FinishUI::kLevelCompleteStepKey, 20);
        for (int level : c.levels) FinishUI::SendLevelCompleteMilestone(level);
        std::vector<std::string> names;
        for (const auto& e : AttributionService::Sink().Take()) {
            names.push_back(e["name"]);
            EXPECT_EQ(e["params"]["Level_Complete"], e["name"]);
        }
        EXPECT_EQ(names, c.sent);
    }
    EXPECT_EQ(SettingsStore::GetInt(FinishUI::kLevelCompleteStepKey), 30);
}

}  // namespace

// The gift window after the payout: the coins and the next level are stored together before it
// opens, so a game ended in the gift window cannot win the same level's coins again, and leaving
// the window does not move the level a second time. A box prize goes to the collection window.
TEST_F(FinishUITest, WithTheGiftReadyTheLevelMovesOnWithTheCoinsAndTheBoxReachesTheCollection) {
    SettingsStore::SetString("GameGIFTStatus", "0:0:0:0:0:0:0:0:0:0");
    Gift* gift = GameObject::Create("Gift")->AddComponent<Gift>();
    gift->gameObject()->SetActive(false);
    CollectionWindow* collection = GameObject::Create("Collection")->AddComponent<CollectionWindow>();
    screen->gift = gift;
    screen->collectionWindows = collection;
    screen->Start();
    int menus = 0;
    screen->menuRequested.Connect(*screen, [&menus] { ++menus; });
    screen->SetWindow(true, true);
    FinishUI::SetReward(20);
    FinishUI::ShowFinalWindow(true, false, true);
    world.Frame(1.0f / 60);
    screen->TapToNext();
    Step(3.6f);
    EXPECT_EQ(GlobalVariables::levelOfGame, 4);
    EXPECT_EQ(SettingsStore::GetInt("LevelOfGame"), 4);
    EXPECT_EQ(SettingsStore::GetInt("CollectionBoxesCount"), 1);
    EXPECT_TRUE(gift->gameObject()->activeSelf());
    Step(2.6f);
    gift->TapToNext();
    EXPECT_EQ(GlobalVariables::levelOfGame, 4);
    EXPECT_EQ(SettingsStore::GetInt("GameGIFTProgress"), 20);
    EXPECT_EQ(menus, 1);
}
