#include <gtest/gtest.h>

#include <string>

#include "localization/localization_types.h"
#include "localization/system_localization.h"
#include "platform/engine/application.h"
#include "progression_fixture.h"

namespace {

using Window = OfflineRewardWindow;

class OfflineRewardTest : public ProgressionFixture {
protected:
    // The shipped text table in `language`, on a fresh launch.
    SystemLocalization* Texts(SystemLanguage language) {
        NewProcess();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        Application::systemLanguage = language;
        RegisterLocalizationTypes();
        return GameObject::Create("SystemLocalization")->AddComponent<SystemLocalization>();
    }
    // The stored countdown and stamp as a closed game left them, `away` seconds ago by the clock.
    static void ClosedWith(int countdownLeft, int64_t awaySeconds) {
        SettingsStore::SetInt("timerOffline", countdownLeft);
        SettingsStore::SetInt("dateTimeOld", static_cast<int>(OfflineRewardSystem::TimeStamp() - awaySeconds));
    }
};

TEST_F(OfflineRewardTest, CountdownText_HoursThenMinutesRoundedUp) {
    SystemLocalization* texts = Texts(SystemLanguage::English);
    struct Row {
        float seconds;
        const char* text;
    } rows[] = {{14405, "4h 01m"}, {14400, "4h 00m"}, {3600, "1h 00m"}, {1200, "0h 20m"}, {59, "0h 01m"},
                {61, "0h 02m"},    {0.5f, "0h 00m"},  {0, "0h 00m"},    {86400, "24h 00m"}};
    for (const Row& r : rows)
        EXPECT_EQ(OfflineRewardSystem::CountdownText(r.seconds, texts), std::string("Next reward in\n<b>") + r.text)
            << r.seconds;
    EXPECT_EQ(OfflineRewardSystem::CountdownText(14405, nullptr), "4:01");
}

// The countdown speaks the device language, words and units alike, in every table.
TEST_F(OfflineRewardTest, CountdownText_InTheDeviceLanguage) {
    struct Row {
        SystemLanguage language;
        const char* text;
    } rows[] = {{SystemLanguage::Thai, "รางวัลถัดไปใน\n<b>4 ชม. 01 นาที"},
                {SystemLanguage::ChineseSimplified, "下个奖励在\n<b>4小时 01分"},
                {SystemLanguage::Russian, "Следующая награда через\n<b>4 ч 01 мин"}};
    for (const Row& r : rows) EXPECT_EQ(OfflineRewardSystem::CountdownText(14405, Texts(r.language)), r.text);
    // Each of the twelve tables has the text, with both numbers' places.
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseSimplified,
                                    SystemLanguage::ChineseTraditional, SystemLanguage::French, SystemLanguage::German,
                                    SystemLanguage::Italian, SystemLanguage::Japanese, SystemLanguage::Korean,
                                    SystemLanguage::Portuguese, SystemLanguage::Russian, SystemLanguage::Spanish,
                                    SystemLanguage::Thai}) {
        const std::string text = OfflineRewardSystem::CountdownText(7260, Texts(language));
        EXPECT_NE(text.find("2"), std::string::npos) << text;
        EXPECT_NE(text.find("01"), std::string::npos) << text;
        EXPECT_EQ(text.find("{"), std::string::npos) << text;
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(OfflineRewardTest, FirstStart_CreatesTheKeysAndTheFirstCardComesTwentyMinutesLater) {
    LaunchOfflineReward();
    EXPECT_EQ(SettingsStore::GetInt("CreateOfflineReward"), 1);
    EXPECT_EQ(SettingsStore::GetInt("UpdateDaily"), 1);
    EXPECT_EQ(SettingsStore::GetInt("IndexOfflineReward"), 1);
    EXPECT_EQ(SettingsStore::GetInt("StepOfflineReward"), 0);
    EXPECT_EQ(SettingsStore::GetString("BonusSecretAccess"), "0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(SettingsStore::GetString("StepSecretFlow"), "0:0:0:0:0:0:0:0:0");
    EXPECT_NEAR(system->countdownTime, 1200, 1);
    EXPECT_NEAR(SettingsStore::GetInt("dateTimeOld"), OfflineRewardSystem::TimeStamp(), 1);
    EXPECT_FALSE(WindowUp());
    EXPECT_FALSE(window->freeOrReward);
    EXPECT_TRUE(window->videoButton->activeSelf());
    EXPECT_TRUE(window->nextBonusTime->gameObject()->activeSelf());
    EXPECT_EQ(window->nextBonusTime->text, "0:20");  // no text table here: the time alone
    EXPECT_EQ(window->lockedSecret.size(), 9u);
    EXPECT_EQ(window->superGift->sprite, "CVV");

    Seconds(1199);
    EXPECT_FALSE(WindowUp());
    Seconds(1.5f);
    EXPECT_TRUE(WindowUp());
    EXPECT_TRUE(FreeFace());
    EXPECT_FALSE(window->nextBonusTime->gameObject()->activeSelf());
    EXPECT_EQ(system->countdownTime, 0);
}

// The time the game was closed, charged at the next start, and what a bad clock or a damaged store
// does to it: nothing is paid early, the countdown never goes below 0 or above its full length.
TEST_F(OfflineRewardTest, TimeAway_ChargedAtStartAndBadClocksNeverPayEarlyOrLengthen) {
    struct Row {
        const char* what;
        std::function<void()> closed;
        float left;  // countdown after the start
        bool free;
    };
    const float full = 4 * 3600 + 5;
    const Row rows[] = {
        {"ten minutes away", [] { ClosedWith(1200, 600); }, 600, false},
        {"away longer than the countdown", [] { ClosedWith(1200, 1300); }, 0, true},
        {"away exactly the countdown", [] { ClosedWith(1200, 1200); }, 0, true},
        {"a week away", [] { ClosedWith(14405, 7 * 86400); }, 0, true},
        {"clock set back three hours", [] { ClosedWith(1200, -3 * 3600); }, 1200, false},
        {"stamp a year in the future", [] { ClosedWith(5000, -365LL * 86400); }, 5000, false},
        {"stamp not a number", [] { SettingsStore::SetInt("timerOffline", 1200);
                                    SettingsStore::SetString("dateTimeOld", "yesterday"); }, 1200, false},
        {"stamp a float", [] { SettingsStore::SetInt("timerOffline", 1200);
                               SettingsStore::SetFloat("dateTimeOld", 12.5f); }, 1200, false},
        {"stamp missing", [] { SettingsStore::SetInt("timerOffline", 1200); SettingsStore::DeleteKey("dateTimeOld"); },
         1200, false},
        {"stamp zero", [] { ClosedWith(1200, 0); SettingsStore::SetInt("dateTimeOld", 0); }, 1200, false},
        {"countdown above a day", [] { ClosedWith(999999, 0); }, full, false},
        {"countdown negative", [] { ClosedWith(-50, 0); }, 0, true},
        {"countdown not a number", [] { ClosedWith(0, 0); SettingsStore::SetString("timerOffline", "soon"); }, full,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SettingsStore::UseMemoryBackend();
        LaunchOfflineReward();  // the first start
        r.closed();
        LaunchOfflineReward();
        EXPECT_NEAR(system->countdownTime, r.left, 1.5f);
        EXPECT_GE(system->countdownTime, 0);
        EXPECT_LE(system->countdownTime, full);
        EXPECT_EQ(FreeFace(), r.free);
        EXPECT_EQ(WindowUp(), r.free);
        // Both are stored again, against the clock as it is now.
        EXPECT_NEAR(SettingsStore::GetInt("timerOffline"), r.left, 1.5f);
        EXPECT_NEAR(SettingsStore::GetInt("dateTimeOld"), OfflineRewardSystem::TimeStamp(), 1);
        EXPECT_EQ(Log::ErrorCount(), 0);
    }
}

// While the game runs, the countdown follows play; a wall clock that jumps on (a day passes on the
// driver's clock, the machine slept) is charged at the next 15-second save, one that jumps back is not.
TEST_F(OfflineRewardTest, RunningClock_SavesEveryFifteenSecondsAndChargesAJumpOn) {
    LaunchOfflineReward();
    SettingsStore::SetInt("dateTimeOld", 0);
    Seconds(15.1f);
    EXPECT_NEAR(SettingsStore::GetInt("dateTimeOld"), OfflineRewardSystem::TimeStamp(), 1);
    EXPECT_NEAR(SettingsStore::GetInt("timerOffline"), 1185, 1.5f);

    WallClock::offsetSeconds -= 86400;
    Seconds(15);
    EXPECT_NEAR(system->countdownTime, 1170, 1.5f);
    EXPECT_FALSE(WindowUp());

    WallClock::offsetSeconds += 2 * 86400;
    Seconds(15);
    EXPECT_EQ(system->countdownTime, 0);
    EXPECT_TRUE(WindowUp());
    EXPECT_TRUE(FreeFace());
}

// What each card pays, by stage and step, wherever it lies on the grid; the ninth card of a stage
// closes the window and deals the next stage; after stage 3 the control stays dimmed.
TEST_F(OfflineRewardTest, Cards_PayTheTableByStageAndStepAndTheStagesChange) {
    // Coins by step and stage; an item is the Prize Room product key it unlocks.
    const char* const kPaid[9][3] = {
        {"225", "300", "500"}, {"350", "450", "750"}, {"220", "250", "600"},
        {"Category2.G2.P0", "700", "1000"}, {"400", "Category1.G2.P0", "800"}, {"180", "500", "Category1.G2.P1"},
        {"Category0.G2.P0", "300", "1200"}, {"240", "Category0.G2.P1", "550"}, {"500", "600", "700"}};
    LaunchOfflineReward();
    for (int stage = 1; stage <= 3; ++stage) {
        for (int step = 0; step < 9; ++step) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " step " + std::to_string(step));
            ASSERT_EQ(system->indexOfflineReward, stage);
            ASSERT_EQ(system->stepOfflineReward, step);
            EXPECT_EQ(window->lockedSecret.size(), static_cast<size_t>(9 - step));
            const std::string expected = kPaid[step][stage - 1];
            const int paid = OpenFreeCard();
            if (expected.rfind("Category", 0) == 0) {
                EXPECT_EQ(paid, 0);
                EXPECT_TRUE(SettingShopCustomize::IsProductOpened(expected));
            } else {
                EXPECT_EQ(std::to_string(paid), expected);
            }
            // The countdown restarts after every card: 4 h 0 min 5 s.
            EXPECT_NEAR(system->countdownTime, 14405, 5);
            EXPECT_EQ(SettingsStore::GetInt("IndexOfflineReward"), system->indexOfflineReward);
            EXPECT_EQ(SettingsStore::GetInt("StepOfflineReward"), system->stepOfflineReward);
        }
        if (stage < 3) {
            EXPECT_EQ(system->indexOfflineReward, stage + 1);
            EXPECT_EQ(system->stepOfflineReward, 0);
            EXPECT_EQ(window->lockedSecret.size(), 9u);
            EXPECT_EQ(SettingsStore::GetString("BonusSecretAccess"), "0:0:0:0:0:0:0:0:0");
            for (DailySecret* card : cards) EXPECT_FALSE(card->IsOpen());
            EXPECT_EQ(window->superGift->sprite, stage == 1 ? "Fiat" : "Engine");
            EXPECT_EQ(window->cg->alpha, 1);
        }
    }
    EXPECT_TRUE(system->Finished());
    EXPECT_EQ(system->stepOfflineReward, 9);
    EXPECT_EQ(window->cg->alpha, 0.33f);
    EXPECT_FALSE(window->cg->interactable);
    // The countdown still runs and the window still opens, dimmed; a press opens nothing.
    FreeCardNow();
    EXPECT_TRUE(WindowUp());
    const int coins = GlobalVariables::softCurrency1;
    window->accessClick = true;
    window->PressGetBonusButton();
    Seconds(6);
    EXPECT_EQ(GlobalVariables::softCurrency1, coins);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(OfflineRewardTest, Cards_FourthOfStageOneEquipsPrizeRoomWheelsAndShowsTheirPicture) {
    LaunchOfflineReward();
    for (int i = 0; i < 3; ++i) OpenFreeCard();
    const int coins = GlobalVariables::softCurrency1;
    OpenFreeCard();
    EXPECT_EQ(GlobalVariables::softCurrency1, coins);
    EXPECT_TRUE(SettingShopCustomize::IsProductOpened("Category2.G2.P0"));
    EXPECT_EQ(GlobalVariables::currentSkinGroupWheels, 2);
    EXPECT_EQ(GlobalVariables::currentSkinWheels, 0);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinGroupWheels"), 2);
    EXPECT_TRUE(OwnedInGarage(2, 0));
    EXPECT_TRUE(EquippedInGarage(2, 2, 0));
    int pictures = 0;
    for (DailySecret* card : cards)
        if (card->IsOpen() && card->rewardItem->activeSelf()) {
            ++pictures;
            EXPECT_EQ(card->itemPrize->sprite, "Wheel");
        }
    EXPECT_EQ(pictures, 1);
    // The garage still has them owned and worn at the next launch.
    LaunchOfflineReward();
    EXPECT_TRUE(OwnedInGarage(2, 0));
    EXPECT_TRUE(EquippedInGarage(2, 2, 0));
    EXPECT_FALSE(OwnedInGarage(2, 1));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Coins from a card make an upgrade affordable: closing the window shows the garage's upgrade
// button asking for coins instead of a video.
TEST_F(OfflineRewardTest, Close_RefreshesTheGaragesUpgradeButtons) {
    LaunchOfflineReward();
    ASSERT_EQ(GlobalVariables::softCurrency1, 0);
    ASSERT_TRUE(upgrade[0]->byFree->activeSelf());
    EXPECT_EQ(OpenFreeCard(), 225);
    window->Closed();
    for (ButtonUpgradeParameters* button : upgrade) {
        EXPECT_TRUE(button->byCoins->activeSelf());
        EXPECT_FALSE(button->byFree->activeSelf());
    }
}

// After a restart each open card shows what it paid (its recorded step), not its position's payout.
TEST_F(OfflineRewardTest, Restart_OpenCardsShowWhatTheyPaid) {
    LaunchOfflineReward();
    for (int i = 0; i < 4; ++i) OpenFreeCard();
    const std::string access = SettingsStore::GetString("BonusSecretAccess");
    const std::string flow = SettingsStore::GetString("StepSecretFlow");
    LaunchOfflineReward();
    EXPECT_EQ(SettingsStore::GetString("BonusSecretAccess"), access);
    EXPECT_EQ(window->lockedSecret.size(), 5u);
    int open = 0;
    for (int i = 0; i < 9; ++i) {
        if (!system->productAccess[i]) {
            EXPECT_FALSE(cards[i]->IsOpen());
            continue;
        }
        ++open;
        const Window::Payout& p = Window::PayoutFor(1, system->productFlow[i]);
        ASSERT_TRUE(cards[i]->IsOpen());
        if (p.category < 0) EXPECT_EQ(cards[i]->rewardCount->text, std::to_string(p.coins));
        else EXPECT_EQ(cards[i]->itemPrize->sprite, "Wheel");
    }
    EXPECT_EQ(open, 4);
}

TEST_F(OfflineRewardTest, Video_WithoutAnAdOnlyPlaysTheFeedbackAndAFailedOneReenables) {
    LaunchOfflineReward();
    ASSERT_FALSE(window->freeOrReward);
    window->accessClick = true;
    window->PressGetBonusButton();
    Seconds(5);
    EXPECT_EQ(GlobalVariables::softCurrency1, 0);
    EXPECT_EQ(window->lockedSecret.size(), 9u);
    window->accessClick = false;
    window->cg->alpha = 0.33f;
    window->RewardedFailed();
    EXPECT_TRUE(window->accessClick);
    EXPECT_EQ(window->cg->alpha, 1);
    // A watched video opens a card while the countdown runs, and restarts it.
    window->RewardedComplete();
    EXPECT_TRUE(Until([&] { return system->countdownTime > 14000; }));
    EXPECT_EQ(GlobalVariables::softCurrency1, 225);
    EXPECT_EQ(window->lockedSecret.size(), 8u);
}

TEST_F(OfflineRewardTest, UpdateDaily_ResetsAnOfferFromBeforeItOnce) {
    SettingsStore::SetInt("CreateOfflineReward", 1);
    SettingsStore::SetInt("IndexOfflineReward", 2);
    SettingsStore::SetInt("StepOfflineReward", 5);
    SettingsStore::SetString("BonusSecretAccess", "1:1:1:1:1:0:0:0:0");
    SettingsStore::SetInt("timerOffline", 9000);
    LaunchOfflineReward();
    EXPECT_EQ(system->indexOfflineReward, 1);
    EXPECT_EQ(system->stepOfflineReward, 0);
    EXPECT_NEAR(system->countdownTime, 1200, 1);
    EXPECT_EQ(window->lockedSecret.size(), 9u);
    // Only once: the next start keeps what it finds.
    SettingsStore::SetInt("IndexOfflineReward", 2);
    LaunchOfflineReward();
    EXPECT_EQ(system->indexOfflineReward, 2);
}

TEST_F(OfflineRewardTest, SetFirstBonus_OpensTheWindowWithAFreeCard) {
    LaunchOfflineReward();
    ASSERT_FALSE(WindowUp());
    SettingsStore::SetInt("IndexOfflineReward", 1);
    system->SetFirstBonus();
    EXPECT_TRUE(WindowUp());
    EXPECT_TRUE(FreeFace());
    EXPECT_EQ(system->countdownTime, 0);
    EXPECT_EQ(SettingsStore::GetInt("timerOffline"), 0);
    EXPECT_EQ(OpenFreeCard(), 225);
}

TEST_F(OfflineRewardTest, StoredLists_NineWholeNumbersOrNothing) {
    EXPECT_EQ(OfflineRewardSystem::SplitNine("1:0:1:0:0:0:0:0:1").value(), (std::vector<int32_t>{1, 0, 1, 0, 0, 0, 0, 0, 1}));
    for (const char* bad : {"", "1:0", "1:0:1:0:0:0:0:0:1:0", "a:0:0:0:0:0:0:0:0", "1::0:0:0:0:0:0:0", "1:0:0:0:0:0:0:0:0:"})
        EXPECT_FALSE(OfflineRewardSystem::SplitNine(bad).has_value()) << bad;
    // A damaged list reads as all closed rather than failing the start.
    SettingsStore::SetInt("CreateOfflineReward", 1);
    SettingsStore::SetInt("UpdateDaily", 1);
    SettingsStore::SetString("BonusSecretAccess", "garbage");
    LaunchOfflineReward();
    EXPECT_EQ(window->lockedSecret.size(), 9u);
}

}  // namespace
