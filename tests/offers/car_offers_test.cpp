// The three car offers: which car the test drive offers and how the offer moves on, what a taken
// test drive, a kept and a declined car store and equip, the take-back on the way to the menu, and
// the level-5 opponent's car lent or given.

#include "offers/car_opponent_window.h"
#include "offers/try_new_car.h"
#include "offers/try_new_car_saving.h"

#include "offers_fixture.h"

namespace {

// Plays the three offer windows with taps, simulated videos and passing time, then checks the
// stored settings, the signals and the calls that reached the garage. The settings link the
// windows: a taken test drive writes TestDriveStartLevel and CarTestDriveIndex, the keep window
// shows the car of that index, and keeping or returning the car sets the start level back to 0.
// TakeGarageCalls empties the record it returns, so each check sees what happened since the one
// before. The windows are wired by hand and then given a frame to start in.
class TestDriveOffer : public OffersFixture {
protected:
    void SetUp() override {
        OffersFixture::SetUp();
        if (HasFatalFailure()) return;
    }
    // The offer as the race screen holds it: sixteen pictures, the buttons, the three groups.
    TryNewCar* Build() {
        GameObject* window = GameObject::Create("TryNewCar");
        window->AddComponent<CanvasGroup>();
        offer = window->AddComponent<TryNewCar>();
        // The position in this list is the variant's index, the same number that TryCar and
        // CarTestDriveIndex store.
        for (int i = 0; i < 16; ++i) offer->carVariants.push_back(GameObject::Create("Car" + std::to_string(i)));
        offer->buttonClaimTestDrive = ButtonOn("Claim");
        offer->buttonNoThanksTestDrive = ButtonOn("NoThanks");
        offer->controller = GameObject::Create("Controls");
        offer->groupProductCar1 = groups[0];
        offer->groupProductCar2 = groups[1];
        offer->groupProductCar3 = groups[2];
        offer->groupCategoryCar = category;
        // The signals are counted rather than just noted, so a window that fired twice for one
        // action would be caught.
        offer->neutralOffRequested.Connect(*offer, [this] { ++released; });
        offer->audioAdsReleased.Connect(*offer, [this] { ++audioAds; });
        // The offer starts in this frame and picks its car from TryCar. A test that wants another
        // stored index or owned cars must set them before calling Build.
        Frame();
        return offer;
    }
    // Gives -1 when no picture is active and -2 when more than one is. With pictures 0 and 1
    // active, shown goes from -1 to 0 and then to -2, where it stays whatever follows, so a check
    // for a single index also proves that the others are hidden.
    int ShownCar() const {
        int shown = -1;
        for (int i = 0; i < 16; ++i)
            if (offer->carVariants[static_cast<size_t>(i)]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }

    TryNewCar* offer = nullptr;
    int released = 0;
    int audioAds = 0;
};

// The ready levels in the table are even and not multiples of five: 2, 4 and 12 pass, while 10 and
// 20 are even and still refused.
TEST_F(TestDriveOffer, ReadyOnEvenLevelsThatAreNotOpponentRaces) {
    Build();
    const std::pair<int, bool> cases[] = {{1, false}, {2, true},  {3, false}, {4, true},
                                          {5, false}, {10, false}, {12, true}, {20, false}};
    for (const auto& [level, ready] : cases) {
        GlobalVariables::levelOfGame = level;
        EXPECT_EQ(offer->ReadyToOpen(), ready) << level;
    }
    // The static flag outweighs the level: level 2 was accepted in the table above and is now
    // refused.
    TryNewCar::offerReady = false;
    GlobalVariables::levelOfGame = 2;
    EXPECT_FALSE(offer->ReadyToOpen());
}

TEST_F(TestDriveOffer, TheFirstOfferIsVariantZeroAndASkipMovesItOn) {
    Build();
    // The fallback of -1 tells a stored 0 apart from a value that was not written.
    EXPECT_EQ(SettingsStore::GetInt("TryCar", -1), 0) << "written at the first start";
    offer->OpenWindow();
    EXPECT_EQ(offer->indexForTry, 0);
    EXPECT_EQ(ShownCar(), 0);
    EXPECT_EQ(offer->cg->alpha, 1);
    EXPECT_FALSE(offer->controller->activeSelf()) << "the race controls wait behind the offer";
    EXPECT_FALSE(Shown(offer->buttonNoThanksTestDrive));
    // The two waits add up to 3.1 seconds and so bracket the limit: hidden at 2.9, shown just
    // after 3.
    Seconds(2.9f);
    EXPECT_FALSE(Shown(offer->buttonNoThanksTestDrive));
    Seconds(0.2f);
    ASSERT_TRUE(Shown(offer->buttonNoThanksTestDrive)) << "the skip after 3 s";

    // The race is released and the controls return at once, without waiting for the fade.
    offer->TapToSkipTestDrive();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(audioAds, 1);
    EXPECT_TRUE(offer->controller->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(offer->cg->alpha, 0) << "faded out in half a second";
    EXPECT_EQ(offer->indexForTry, 1);
    // The next car is stored as well as held in the object, so a later start goes on with variant
    // 1.
    EXPECT_EQ(SettingsStore::GetInt("TryCar"), 1);
    EXPECT_TRUE(TakeGarageCalls().empty()) << "a skip lends nothing";
    EXPECT_EQ(SettingsStore::GetInt("TestDriveStartLevel"), 0);
}

TEST_F(TestDriveOffer, OwnedCarsAreSkippedAndAStoredIndexPastTheEndRestarts) {
    Own(0, 2);  // variant 0
    Own(0, 4);  // variant 1
    // Index 40 lies past the last variant, 15, so the search begins again at 0. Variants 0 and 1
    // are owned, which makes 2 the first car left to offer.
    SettingsStore::SetInt("TryCar", 40);
    Build();
    EXPECT_EQ(offer->indexForTry, 2);
    EXPECT_EQ(SettingsStore::GetInt("TryCar"), 2);
    EXPECT_TRUE(TryNewCar::offerReady);
}

TEST_F(TestDriveOffer, OwningEverySixteenStopsTheOffer) {
    // kVariants lists the group and product behind each index, so this covers the same cars the
    // offer chooses from. With none left, the start itself clears offerReady, and even level 2 no
    // longer opens the window.
    for (const TryNewCar::Variant& v : TryNewCar::kVariants) Own(v.group, v.product);
    Build();
    EXPECT_FALSE(TryNewCar::offerReady);
    GlobalVariables::levelOfGame = 2;
    EXPECT_FALSE(offer->ReadyToOpen());
}

TEST_F(TestDriveOffer, ATakenTestDriveEquipsTheCarReleasesTheRaceAndIsTakenBackLater) {
    Build();
    // The offer has already started with variant 0, so the index is changed both in the store and
    // in the object to keep the two in step.
    SettingsStore::SetInt("TryCar", 5);  // a premium car
    offer->indexForTry = 5;
    offer->OpenWindow();
    offer->TapToTestDrive();
    EXPECT_TRUE(offer->rewardedIsProcess);
    // init drops with the tap and comes back when a video fails, so it tells whether the window
    // still takes an action.
    EXPECT_FALSE(offer->init);
    // Longer than the three seconds after which the skip would normally appear, so its absence is
    // due to the running request.
    Seconds(3.5f);
    EXPECT_FALSE(Shown(offer->buttonNoThanksTestDrive)) << "no skip while the video is on its way";
    VideoPlays();
    // Variant 5 is product 3 of group 1. The car is opened before it is selected.
    EXPECT_EQ(TakeGarageCalls(), (std::vector<std::string>{"Group1.Open(3)", "Select(1,3)"}));
    EXPECT_EQ(SettingsStore::GetInt("TestDriveStartLevel"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CarTestDriveIndex"), 5);
    EXPECT_EQ(released, 1) << "the car races at once";

    // The lent car is revoked and the car (0,0) equipped, so the player is not left driving a car
    // that has been taken away. Clearing the start level is what makes the second call do nothing.
    offer->TakeBackLentCar();
    EXPECT_EQ(TakeGarageCalls(), (std::vector<std::string>{"Group1.Revoke(3)", "Select(0,0)"}));
    EXPECT_EQ(SettingsStore::GetInt("TestDriveStartLevel"), 0);
    offer->TakeBackLentCar();
    EXPECT_TRUE(TakeGarageCalls().empty()) << "once";
}

// Valid indexes run from 0 to 15. With 16 or -3 no product is revoked, yet (0,0) is still
// selected, so a bad stored index cannot leave the lent car equipped.
TEST_F(TestDriveOffer, TakeBackByTheStoredIndex) {
    Build();
    const std::pair<int, const char*> cases[] = {{0, "Group0.Revoke(2)"},  {7, "Group0.Revoke(1)"},
                                                 {11, "Group2.Revoke(6)"}, {14, "Group1.Revoke(1)"},
                                                 {16, nullptr},            {-3, nullptr}};
    for (const auto& [index, revoke] : cases) {
        SCOPED_TRACE(index);
        // Set again for each case, because the take-back before it cleared the value and the next
        // call would otherwise return without doing anything.
        SettingsStore::SetInt("TestDriveStartLevel", 1);
        SettingsStore::SetInt("CarTestDriveIndex", index);
        offer->TakeBackLentCar();
        std::vector<std::string> expected;
        if (revoke) expected.push_back(revoke);
        expected.push_back("Select(0,0)");
        EXPECT_EQ(TakeGarageCalls(), expected);
    }
}

TEST_F(TestDriveOffer, AFailedVideoBringsTheSkipBackAndNoTapPlaysWithoutAVideo) {
    Build();
    offer->OpenWindow();
    // The next video ends by being closed, with no reward. The offer must then return to its state
    // before the tap, with the skip in view and the garage untouched.
    AdMediationService::behaviour.next = AdOutcome::Close;
    offer->TapToTestDrive();
    VideoPlays();
    EXPECT_TRUE(offer->init);
    EXPECT_FALSE(offer->rewardedIsProcess);
    EXPECT_TRUE(Shown(offer->buttonNoThanksTestDrive));
    EXPECT_TRUE(TakeGarageCalls().empty());

    // With no video to show, the tap must not start a request. If rewardedIsProcess were set here,
    // the window would wait for a result that does not come.
    AdMediationService::SetFill(AdUnitFormat::Rewarded, false);
    Frame();
    offer->TapToTestDrive();
    EXPECT_FALSE(offer->rewardedIsProcess) << "no video loaded: the press only clicks";
    EXPECT_TRUE(offer->init);
}

// Builds on the test drive's fixture because the keep window works with a real offer, and both act
// on the same stored test drive.
class KeepTheCar : public TestDriveOffer {
protected:
    TryNewCarSaving* BuildKeep() {
        Build();
        GameObject* window = GameObject::Create("TryNewCarSaving");
        window->AddComponent<CanvasGroup>();
        keep = window->AddComponent<TryNewCarSaving>();
        for (int i = 0; i < 16; ++i) keep->carVariants.push_back(GameObject::Create("Keep" + std::to_string(i)));
        keep->buttonSaveTestDriveCar = ButtonOn("Save");
        keep->buttonNoThanksSaveTestDriveCar = ButtonOn("Decline");
        keep->tryNewCar = offer;
        keep->continueRequested.Connect(*keep, [this] { ++continued; });
        Frame();
        // Written after the frame, in place of playing a whole test drive. The three lines must
        // agree: variant 9 is product 2 of group 1, and it counts as owned because a lent car is
        // open in the garage.
        SettingsStore::SetInt("TestDriveStartLevel", 1);
        SettingsStore::SetInt("CarTestDriveIndex", 9);
        Own(1, 2);
        return keep;
    }
    TryNewCarSaving* keep = nullptr;
    int continued = 0;
};

TEST_F(KeepTheCar, ShowsTheLentCarAndTheDeclineTakesItBack) {
    BuildKeep();
    keep->OpenWindow();
    EXPECT_TRUE(keep->carVariants[9]->activeSelf());
    // Variant 0 is checked too, since a window that ignored the stored index would most likely
    // show the first picture.
    EXPECT_FALSE(keep->carVariants[0]->activeSelf());
    EXPECT_FALSE(Shown(keep->buttonNoThanksSaveTestDriveCar));
    Seconds(3.1f);
    ASSERT_TRUE(Shown(keep->buttonNoThanksSaveTestDriveCar));
    // Declining continues the game and returns the car in one step, with the same garage calls as
    // a take-back from the offer.
    keep->TapToSkipSaveCar();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(TakeGarageCalls(), (std::vector<std::string>{"Group1.Revoke(2)", "Select(0,0)"}));
    EXPECT_EQ(SettingsStore::GetInt("TestDriveStartLevel"), 0);
    // The second tap comes with no new OpenWindow between, so it must be ignored; otherwise the
    // game would be told to continue twice.
    keep->TapToSkipSaveCar();
    EXPECT_EQ(continued, 1) << "one action per showing";
}

TEST_F(KeepTheCar, AWatchedVideoKeepsTheCarForGood) {
    BuildKeep();
    keep->OpenWindow();
    keep->TapToSaveCar();
    VideoPlays();
    EXPECT_EQ(continued, 1);
    // With the start level at 0 the car no longer counts as lent, and that is what keeps it from
    // being revoked later.
    EXPECT_EQ(SettingsStore::GetInt("TestDriveStartLevel"), 0);
    EXPECT_TRUE(SettingShopCustomize::IsProductOpened("Category0.G1.P2"));
    offer->TakeBackLentCar();
    // The record was not emptied after the video, so this also shows that saving the car made no
    // garage calls of its own: it was already open.
    EXPECT_TRUE(TakeGarageCalls().empty()) << "nothing is left to take back";
}

class OpponentCar : public OffersFixture {
protected:
    CarOpponentWindow* Build() {
        // OpenWindow does nothing on the other levels tried below, so the level must be 5 before a
        // test opens the window.
        GlobalVariables::levelOfGame = 5;
        GameObject* object = GameObject::Create("CarOpponentWindow");
        object->AddComponent<CanvasGroup>();
        window = object->AddComponent<CarOpponentWindow>();
        window->textLevelFailed = GameObject::Create("LevelFailed");
        window->textYouWin = GameObject::Create("YouWin");
        window->textSpecialOffer = GameObject::Create("SpecialOffer");
        window->textTakeTestDrive = GameObject::Create("TakeTestDrive");
        window->textSuperPrize = GameObject::Create("SuperPrize");
        window->buttonClaimTestDrive = ButtonOn("ClaimTestDrive");
        window->buttonClaimPrize = ButtonOn("ClaimPrize");
        window->buttonNoThanksTestDrive = ButtonOn("SkipTestDrive");
        window->buttonNoThanksPrize = ButtonOn("SkipPrize");
        // The prize car belongs to the third group, which is why the expected garage calls begin
        // with "Group2".
        window->groupProductCar = groups[2];
        window->groupCategoryCar = category;
        window->testDriveDone.Connect(*window, [this] { ++testDriveDone; });
        window->getCarDone.Connect(*window, [this] { ++getCarDone; });
        Frame();
        return window;
    }
    CarOpponentWindow* window = nullptr;
    int testDriveDone = 0;
    int getCarDone = 0;
};

TEST_F(OpponentCar, ALossLendsTheCarForTheRetryInNormalMode) {
    Build();
    // Starts at 2 so that the 0 expected later proves the loan wrote it.
    SettingsStore::SetInt("HM-5", 2);
    // The argument tells whether the race was won. A loss shows the test-drive half of the window
    // and a win the prize half, and the other half must stay hidden.
    window->OpenWindow(false);
    EXPECT_TRUE(window->textLevelFailed->activeSelf());
    EXPECT_TRUE(window->textSpecialOffer->activeSelf());
    EXPECT_TRUE(Shown(window->buttonClaimTestDrive));
    EXPECT_FALSE(window->textYouWin->activeSelf());
    EXPECT_FALSE(Shown(window->buttonClaimPrize));
    Seconds(3.1f);
    EXPECT_TRUE(Shown(window->buttonNoThanksTestDrive));
    EXPECT_FALSE(Shown(window->buttonNoThanksPrize));
    window->TapToTestDrive();
    VideoPlays();
    EXPECT_EQ(TakeGarageCalls(), (std::vector<std::string>{"Group2.Open(4)", "Select(2,4)"}));
    // TestDrive records how the car was obtained: 1 for a loan, 2 for a prize, and 0 when nothing
    // was taken.
    EXPECT_EQ(SettingsStore::GetInt("TestDrive"), 1);
    EXPECT_EQ(SettingsStore::GetInt("HM-5"), 0);
    EXPECT_EQ(testDriveDone, 1);
    EXPECT_EQ(getCarDone, 0);

    // The window returns its own car: product 4 of group 2 is revoked and (0,0) equipped, in the
    // order the test drive uses.
    window->TakeBackOpponentCar();
    EXPECT_EQ(TakeGarageCalls(), (std::vector<std::string>{"Group2.Revoke(4)", "Select(0,0)"}));
}

TEST_F(OpponentCar, AWinGivesTheCarAndASkipGivesNothing) {
    Build();
    window->OpenWindow(true);
    EXPECT_TRUE(window->textYouWin->activeSelf());
    EXPECT_TRUE(window->textSuperPrize->activeSelf());
    EXPECT_FALSE(window->textLevelFailed->activeSelf());
    window->TapToGetCar();
    VideoPlays();
    EXPECT_EQ(SettingsStore::GetInt("TestDrive"), 2);
    EXPECT_EQ(getCarDone, 1);
    // The garage receives the same calls as for a loan, so the stored TestDrive value is what
    // separates a gift from a loan.
    EXPECT_EQ(TakeGarageCalls(), (std::vector<std::string>{"Group2.Open(4)", "Select(2,4)"}));

    // Cleared so that the skip's effect can be seen: a 2 left from the prize would hide whether
    // the skip wrote anything.
    SettingsStore::SetInt("TestDrive", 0);
    window->OpenWindow(true);
    window->TapToSkipPrize();  // the skip is not on screen yet, but the window takes it
    // Skipping raises getCarDone as well, so a listener may take it to mean that the window is
    // finished, not that the player received the car.
    EXPECT_EQ(getCarDone, 2);
    EXPECT_TRUE(TakeGarageCalls().empty());
    EXPECT_EQ(SettingsStore::GetInt("TestDrive"), 0);
}

// Tries the levels on both sides of five, and ten as another multiple of it. The window must stay
// transparent and refuse actions, as its alpha and init show.
TEST_F(OpponentCar, OutsideLevelFiveTheWindowStaysShut) {
    Build();
    for (int level : {4, 6, 10}) {
        GlobalVariables::levelOfGame = level;
        window->OpenWindow(false);
        EXPECT_EQ(window->cg->alpha, 0) << level;
        EXPECT_FALSE(window->init);
    }
}

}  // namespace
