/*
 * Drives the collection window through whole play steps and checks the store keys, the labels and
 * the visible face after each. A box goes in through AddBoxes, a button press spends it and locks
 * the interface input, and about three seconds later one more part is stored and the input is
 * back. At 26 parts the car can be claimed, which equips its body and wheels and ends the
 * collection. Tests that need an earlier state write the keys before the launch, because the
 * window takes its state from the store when it starts.
 */
#include "offers/collection_window.h"

#include "gifts_fixture.h"
#include "ui/global_locked_input.h"

namespace {

using Shop = SettingShopCustomize;

class CollectionWindowTest : public GiftsFixture {
protected:
    // A box opened with the button, through its whole opening and the bar's fill.
    void OpenBox() {
        collection->openBoxButton->Click();
        // By 3.1 s the part is stored and the input is back, but tests that read the bar's
        // percentage wait another 1.6 s for it.
        Seconds(3.1f);
    }
    void Stored(int parts, int boxes, int reward = 0) {
        // A launch over an empty store leaves the guard key at 1, so a store prepared here passes
        // for one the window has set up before.
        SettingsStore::SetInt(CollectionWindow::kGuardKey, 1);
        SettingsStore::SetInt(CollectionWindow::kPartKey, parts);
        SettingsStore::SetInt(CollectionWindow::kBoxesKey, boxes);
        SettingsStore::SetInt(CollectionWindow::kRewardKey, reward);
    }
    // Which one of the five faces shows.
    std::string Face() const {
        // All visible faces are gathered instead of stopping at the first, so two showing at once
        // give a text like "open+video" and fail the comparison, and none gives an empty text.
        std::vector<std::string> on;
        if (On(collection->openBoxButton)) on.push_back("open");
        if (On(collection->openBoxButtonForReward)) on.push_back("video");
        if (On(collection->openBoxButtonLocked)) on.push_back("locked");
        if (On(collection->getCarButton)) on.push_back("get car");
        if (On(collection->completeObj)) on.push_back("complete");
        std::string text;
        for (const std::string& s : on) text += (text.empty() ? "" : "+") + s;
        return text;
    }
};

TEST_F(CollectionWindowTest, AFreshStoreHoldsNothingAndTheFacesFollowTheState) {
    LaunchWindows();
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kGuardKey), 1);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 0);
    EXPECT_EQ(Face(), "locked");
    EXPECT_FALSE(On(collection->collectionImage));
    EXPECT_FALSE(On(collection->notification));
    EXPECT_EQ(collection->progresBarValue->text, "0%");

    // The rows fix the priority: with 5 parts, 3 boxes beat a stored video offer, while at 26
    // parts the car beats both boxes and offer until it has been taken.
    struct Case {
        int parts, boxes, reward, gotCar;
        const char* face;
    } cases[] = {
        {0, 2, 0, 0, "open"},     {5, 0, 1, 0, "video"},    {5, 0, 0, 0, "locked"},   {5, 3, 1, 0, "open"},
        {26, 0, 0, 0, "get car"}, {26, 4, 1, 0, "get car"}, {26, 0, 0, 1, "complete"},
    };
    for (const Case& c : cases) {
        Stored(c.parts, c.boxes, c.reward);
        SettingsStore::SetInt(CollectionWindow::kGetCarKey, c.gotCar);
        LaunchWindows();
        EXPECT_EQ(Face(), c.face) << c.parts << " parts, " << c.boxes << " boxes";
        EXPECT_EQ(On(collection->notification), c.boxes > 0);
    }
}

TEST_F(CollectionWindowTest, BoxCountsAreKeptBetweenZeroAndTwentySix) {
    LaunchWindows();
    collection->AddBoxes(3);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 3);
    EXPECT_EQ(collection->boxesCounter->text, "3");
    EXPECT_EQ(collection->notifCounter->text, "3");
    EXPECT_TRUE(On(collection->notification));
    EXPECT_EQ(Face(), "open");
    // 3 + 30 would be 33 and is cut to 26, in the live count and in the store alike; 26 - 40 below
    // would be -14 and stops at 0.
    collection->AddBoxes(30);
    EXPECT_EQ(collection->collectionBoxesCount, 26);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 26);
    collection->AddBoxes(-40);
    EXPECT_EQ(collection->collectionBoxesCount, 0);
    EXPECT_FALSE(On(collection->notification));
}

TEST_F(CollectionWindowTest, EachBoxAddsOnePartAndOneTwentySixthOfTheBar) {
    LaunchWindows();
    collection->AddBoxes(2);
    collection->openBoxButton->Click();
    collection->PressOpenBoxButton();  // a second press during the opening spends nothing
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 1);
    EXPECT_FALSE(GlobalLockedInput::IsInterfaceInputEnabled());
    // One box is left, yet the open button stays hidden until the opening is over.
    EXPECT_EQ(Face(), "locked");
    // Part pictures count from 0 and stage pictures from 1, so the first box shows Part0 and then
    // Stage1.
    EXPECT_EQ(collection->partImage->sprite, "Part0");
    Seconds(1.05f);
    EXPECT_TRUE(On(collection->boxOpened));
    EXPECT_FALSE(On(collection->boxClosed));
    Seconds(2.05f);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kPartKey), 1);
    EXPECT_TRUE(On(collection->collectionImage));
    EXPECT_EQ(collection->collectionImage->sprite, "Stage1");
    EXPECT_TRUE(GlobalLockedInput::IsInterfaceInputEnabled());
    EXPECT_EQ(Face(), "open");
    EXPECT_EQ(DesignEvents("AddFeatures:"), std::vector<std::string>{"AddFeatures:Collection:Step:Part-1"});
    Seconds(1.6f);
    EXPECT_NEAR(collection->progressBarFill->fillAmount(), 0.038462f, 1e-4f);
    // 1/26 is 3.85 % and 2/26 is 7.69 %; the label cuts the fraction off, giving 3 and 7 where
    // rounding would give 4 and 8.
    EXPECT_EQ(collection->progresBarValue->text, "3%");
    OpenBox();
    Seconds(1.6f);
    EXPECT_EQ(collection->progresBarValue->text, "7%");
    EXPECT_EQ(collection->collectionImage->sprite, "Stage2");
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 0);
}

TEST_F(CollectionWindowTest, TheLastBoxOffersOneVideoBoxThatOpensWithoutSpending) {
    LaunchWindows();
    collection->AddBoxes(1);
    OpenBox();
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kRewardKey), 1);
    EXPECT_EQ(Face(), "video");
    // New boxes come first; the offer stays stored and comes back when they are gone.
    collection->AddBoxes(1);
    EXPECT_EQ(Face(), "open");
    OpenBox();
    EXPECT_EQ(Face(), "video");
    // A closed video opens nothing and gives the input back.
    collection->openBoxButtonForReward->Click();
    WatchTo(AdOutcome::Close);
    EXPECT_FALSE(collection->isPressed);
    EXPECT_TRUE(GlobalLockedInput::IsInterfaceInputEnabled());
    // Two boxes were opened before the video, so a count of 2 shows that closing it added no part.
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kPartKey), 2);
    EXPECT_EQ(Face(), "video");
    // A watched one opens a box without spending one and withdraws the offer.
    collection->openBoxButtonForReward->Click();
    WatchTo(AdOutcome::Reward);
    Seconds(3.1f);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kPartKey), 3);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 0);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kRewardKey), 0);
    EXPECT_EQ(Face(), "locked");
    // A reward reported again opens nothing.
    collection->RewardedComplete();
    Seconds(3.1f);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kPartKey), 3);
}

TEST_F(CollectionWindowTest, TheTwentySixthPartShowsTheWholeCarAndTakingItEquipsBodyAndWheels) {
    Stored(25, 1);
    LaunchWindows();
    EXPECT_EQ(collection->collectionImage->sprite, "Stage25");
    OpenBox();
    Seconds(1.6f);
    EXPECT_EQ(collection->progresBarValue->text, "100%");
    EXPECT_EQ(collection->collectionImage->sprite, "Stage26");
    EXPECT_EQ(Face(), "get car");
    // Clears the events of the opening, so the exact comparison below sees only what taking the
    // car reports.
    FirstAnalyticsService::Sink().Clear();
    collection->getCarButton->Click();
    // The fixture wires group 2 of categories 0 and 2, hence G2 in both ids: body 2 and wheels 1.
    EXPECT_TRUE(Shop::IsProductOpened("Category0.G2.P2"));
    EXPECT_TRUE(Shop::IsProductOpened("Category2.G2.P1"));
    EXPECT_EQ(GlobalVariables::currentSkinGroupCar, 2);
    EXPECT_EQ(GlobalVariables::currentSkinCar, 2);
    EXPECT_EQ(GlobalVariables::currentSkinGroupWheels, 2);
    EXPECT_EQ(GlobalVariables::currentSkinWheels, 1);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kGetCarKey), 1);
    EXPECT_EQ(Face(), "complete");
    EXPECT_EQ(DesignEvents("AddFeatures:"), std::vector<std::string>{"AddFeatures:Collection:Complete"});
    // For good: a relaunch shows the complete display, and boxes open nothing more.
    LaunchWindows();
    collection->AddBoxes(2);
    EXPECT_EQ(Face(), "complete");
    // The press is made directly because the open button is hidden in this state; both boxes
    // remain and the parts stay at 26.
    collection->PressOpenBoxButton();
    EXPECT_EQ(collection->collectionBoxesCount, 2);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kPartKey), 26);
}

// A store from the version without the window: the race flow wrote its one-shot key for the
// collection's first showing, but the boxes it gave went nowhere.
TEST_F(CollectionWindowTest, AnEarlierSaveThatShowedTheCollectionGetsItsThreeBoxesOnce) {
    // With the first-showing key set and no guard key yet, the launch hands out the three boxes.
    SettingsStore::SetInt(CollectionWindow::kFirstShowKey, 1);
    LaunchWindows();
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 3);
    EXPECT_EQ(Face(), "open");
    EXPECT_EQ(collection->notifCounter->text, "3");
    OpenBox();
    LaunchWindows();
    // 3 boxes minus the one opened leaves 2; a second grant at the relaunch would have made it 5.
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 2);
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kPartKey), 1);
}

TEST_F(CollectionWindowTest, TheFirstShowingBeforeTheWindowStartedGivesThreeBoxesNotSix) {
    Launch();
    BuildCollection();  // not started yet: its first frame is still to come
    SettingsStore::SetInt(CollectionWindow::kFirstShowKey, 1);
    // The boxes arrive before the window's first frame, when the first-showing key is already set;
    // that frame must not add its own three on top.
    collection->AddBoxes(CollectionWindow::kFirstBoxes);
    Frame();
    EXPECT_EQ(SettingsStore::GetInt(CollectionWindow::kBoxesKey), 3);
    EXPECT_EQ(collection->collectionBoxesCount, 3);
}

}  // namespace
