/*
 * Checks how a category keeps its equipped product and how its strip of groups scrolls. Equipping
 * goes from a button or ChangeSelectedProduct to the global variables, the store and the change
 * signals, and a later Launch restores it from the store. The strip has three movements: a drag
 * under the finger, a snap after the lift (afterSwipe) and an arrow scroll
 * (pressButtonChangeGroup). A snap or scroll ends by changing currentActiveGroupID, which the dots
 * and arrows follow. SwipeTest works in window pixels, while the strip measures in interface
 * units.
 */
#include "garage/groups_category.h"

#include "garage_fixture.h"
#include "platform/engine/screen.h"
#include "platform/input/input_system.h"

namespace {

using GroupsCategoryTest = GarageFixture;

TEST_F(GroupsCategoryTest, EquippingABodyStoresBothKeysAndAsksTheVehicleForTheSkin) {
    Launch();
    groups[0][1]->SetOpenedProduct(2);
    std::vector<int> skins;
    int refreshes = 0;
    Connection skin = categories[0]->skinChanged.Connect([&](int c) { skins.push_back(c); });
    Connection parts = categories[0]->upgradeVisualsChanged.Connect([&] { ++refreshes; });
    Product(0, 1, 2)->PressOpened();
    // The plain key holds the product and the Group key its group: product 2 of group 1.
    EXPECT_EQ(GlobalVariables::currentSkinCar, 2);
    EXPECT_EQ(GlobalVariables::currentSkinGroupCar, 1);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinCar"), 2);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinGroupCar"), 1);
    // The signal came once, with the category number 0 as its argument.
    EXPECT_EQ(skins, std::vector<int>{0});
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(Selected(Product(0, 1, 2)));
    EXPECT_FALSE(Selected(Product(0, 0, 0)));
    // The group of the old selection hides the upgrade button only when it is another group.
    EXPECT_TRUE(upgrade[0]->gameObject()->activeSelf());
}

TEST_F(GroupsCategoryTest, EquippingAnEngineStoresItsKeysAndChangesNoSkin) {
    Launch();
    groups[1][2]->SetOpenedProduct(1);
    int skins = 0;
    Connection skin = categories[1]->skinChanged.Connect([&](int) { ++skins; });
    // The group comes first, then the product.
    categories[1]->ChangeSelectedProduct(2, 1);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinEngine"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinGroupEngine"), 2);
    EXPECT_EQ(GlobalVariables::currentSkinEngine, 1);
    EXPECT_EQ(skins, 0);
}

TEST_F(GroupsCategoryTest, TheSelectionSurvivesARestart) {
    Launch();
    groups[2][1]->SetOpenedProduct(3);
    Product(2, 1, 3)->PressOpened();
    Launch();
    EXPECT_EQ(categories[2]->currentSelectedGroupID, 1);
    EXPECT_EQ(categories[2]->currentSelectedProductID, 3);
    EXPECT_TRUE(Selected(Product(2, 1, 3)));
    EXPECT_FALSE(Selected(Product(2, 0, 0)));
    // Launch has built new buttons, so the upgrade panel must point at the new one for the stored
    // selection, not at its own default.
    EXPECT_EQ(upgrade[2]->groupButton, Product(2, 1, 3));
    EXPECT_EQ(upgrade[2]->forRewarded, "Upgrade-WheG1");
}

TEST_F(GroupsCategoryTest, RevokingTheEquippedBodyAndReselectingFallsBackToTheStartingBody) {
    // The race controller's take-back of a lent car: revoke, then equip basic product 0.
    Launch();
    groups[0][2]->SetOpenedProduct(3);
    categories[0]->ChangeSelectedProduct(2, 3);
    groups[0][2]->RevokeOpenedProduct(3);
    // Follows the revoke, so that the stored selection no longer names the locked body when the
    // next launch reads it.
    categories[0]->ChangeSelectedProduct(0, 0);
    Product(0, 0, 0)->SetSelected();
    EXPECT_EQ(SettingsStore::GetString("Category0.G2"), "0:0:0:0:0:0:0:0");
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinCar"), 0);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinGroupCar"), 0);
    EXPECT_FALSE(Selected(Product(0, 2, 3)));
    Launch();
    EXPECT_FALSE(Product(0, 2, 3)->IsOpened());
    EXPECT_TRUE(Selected(Product(0, 0, 0)));
}

TEST_F(GroupsCategoryTest, AStoredSelectionOutsideTheGarageShowsTheStartingProduct) {
    // The keys are written before the first Launch, so the bad selection is met while the
    // categories start. Group 5 does not exist; the log names it as group:product, 5:7.
    SettingsStore::SetInt("SetGlobalVariablesValue", 1);
    SettingsStore::SetInt("CurrentSkinWheels", 7);
    SettingsStore::SetInt("CurrentSkinGroupWheels", 5);
    Launch();
    EXPECT_EQ(categories[2]->currentSelectedGroupID, 0);
    EXPECT_EQ(categories[2]->currentSelectedProductID, 0);
    EXPECT_TRUE(Selected(Product(2, 0, 0)));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "GroupsCategory-Initialization-Selected product 5:7 is not in category 2"));
}

// The strip under a finger: the drag runs through the event system's begin-drag and the pointer.
class SwipeTest : public GarageFixture {
protected:
    // strip and spacing are read after Launch, which fills categories. The garage is opened as
    // well, because a closed one holds its snaps still.
    void SetUp() override {
        GarageFixture::SetUp();
        Screen::SetSize(540, 1170);
        InputSystem::ClearQueue();
        Launch();
        world_->AddSystem(&input_);
        scg->WindowsIsOpening();
        strip = categories[0];
        spacing = static_cast<float>(strip->groupProductSpacing);
    }
    void TearDown() override {
        InputSystem::ClearQueue();
        // input_ belongs to this class and is destroyed before the base fixture's members, so the
        // world has to let go of it first.
        world_->RemoveSystem(&input_);
        GarageFixture::TearDown();
    }
    // Window pixels, y down; a press, a move across frames of dx each, then a lift.
    void Press(float x) {
        InputSystem::QueueMouseButton(0, true, x, 600);
        Frame();
        // Called by hand in place of the begin-drag event, after the frame that delivers the
        // press, so the strip starts its drag with the pointer already down.
        strip->ClickInContentField();
    }
    // One event and one frame per step, so dx is also the speed of the finger. x_ carries over
    // between calls; Press does not set it, so a test sets it first.
    void MoveBy(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            x_ += dx;
            InputSystem::QueuePointer(PointerPhase::Move, x_, 600);
            Frame();
        }
    }
    void Lift() {
        InputSystem::QueueMouseButton(0, false, x_, 600);
        Frame();
    }
    // Drags by `fraction` of a spacing over many slow frames and lifts.
    void SlowDrag(float fraction) {
        x_ = 270;
        Press(x_);
        // Turns strip units into pixels: the share of dotWidth times the window width of 540. One
        // pixel is about 2.3 units, so 30 pixels make about 69. A negative fraction drags left,
        // towards the next group.
        const float pixels = fraction * spacing / static_cast<float>(strip->dotWidth) * 540;
        MoveBy(pixels / 40, 40);
        // Two still frames bring the finger to rest, so the lift is judged by distance and not as
        // a flick.
        MoveBy(0, 2);
        Lift();
    }
    // Local x of the group the strip counts as active, 0 when centred. During a snap to a
    // neighbour this is still the old group.
    float ActiveX() const { return groups[0][strip->currentActiveGroupID]->transform()->localPosition().x; }

    InputSystem input_;
    GroupsCategory* strip = nullptr;
    float spacing = 0;
    float x_ = 270;
};

TEST_F(SwipeTest, ADragOfFortyPercentSnapsBackInAThirdOfASecond) {
    // Starts at the middle group, where a neighbour on either side could take over, so coming back
    // is a real choice.
    strip->SetScrollingGroup(1);
    strip->groupActiveID = 1;
    SlowDrag(-0.4f);
    EXPECT_TRUE(strip->afterSwipe);
    // A third of a second is 20 frames; the extra frame lets the end of the snap be applied.
    Seconds(1.0f / 3 + kFrame);
    EXPECT_FALSE(strip->afterSwipe);
    EXPECT_EQ(strip->currentActiveGroupID, 1);
    EXPECT_NEAR(ActiveX(), 0, 1e-3);
    EXPECT_NEAR(groups[0][2]->transform()->localPosition().x, spacing, 1e-3);
}

TEST_F(SwipeTest, ADragOfSixtyPercentChangesTheGroupAndTheDotsAndArrowsFollow) {
    // More than half a spacing, so the snap goes on to the next group.
    SlowDrag(-0.6f);
    Seconds(0.4f);
    EXPECT_EQ(strip->currentActiveGroupID, 1);
    EXPECT_NEAR(groups[0][1]->transform()->localPosition().x, 0, 1e-3);
    EXPECT_EQ(scg->groupsPoint->ActivePoint(), 1);
    EXPECT_TRUE(scg->buttonLeft->interactable);
    EXPECT_TRUE(scg->buttonRight->interactable);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SwipeTest, AShortFastFlickChangesTheGroupWhereANeighbourIs) {
    x_ = 270;
    Press(x_);
    // No still frame follows, unlike in SlowDrag, so the finger is lifted at full speed and the
    // flick counts despite the short way.
    MoveBy(-30, 1);  // one frame: about 69 interface units
    Lift();
    Seconds(0.4f);
    EXPECT_EQ(strip->currentActiveGroupID, 1);
    // At the last group a flick onward springs back.
    strip->SetScrollingGroup(2);
    strip->groupActiveID = 2;
    Press(x_);
    MoveBy(-30, 1);
    Lift();
    Seconds(0.4f);
    EXPECT_EQ(strip->currentActiveGroupID, 2);
}

TEST_F(SwipeTest, AtTheFirstGroupTheStripStopsAtHalfASpacingAndSpringsBack) {
    x_ = 100;
    Press(x_);
    // 400 pixels to the right, from 100 to 500 and so still inside the window. That is far more
    // than the strip may follow with no group on that side.
    MoveBy(10, 40);
    EXPECT_NEAR(ActiveX(), spacing * 0.5f, 1e-3);
    Lift();
    Seconds(0.4f);
    EXPECT_EQ(strip->currentActiveGroupID, 0);
    EXPECT_NEAR(ActiveX(), 0, 1e-3);
}

TEST_F(SwipeTest, ADragThatInterruptsASnapAppliesItAndGoesOnFromWhereTheStripIs) {
    SlowDrag(-0.6f);
    Frames(5);  // the snap is under way
    ASSERT_TRUE(strip->afterSwipe);
    // Press is not used here, because the offset has to be read between the frame and the
    // begin-drag call.
    InputSystem::QueueMouseButton(0, true, x_, 600);
    Frame();
    const float offset = strip->currentCalculateDistance;
    strip->ClickInContentField();
    EXPECT_EQ(strip->currentActiveGroupID, 1);
    EXPECT_FALSE(strip->afterSwipe);
    // The new drag starts from the offset the snap had reached, so the strip does not jump under
    // the finger.
    EXPECT_FLOAT_EQ(strip->previousDistance, offset);
    Lift();
}

TEST_F(SwipeTest, ArrowsWaitForADragASnapOrAScrollAndRunToTheirEnd) {
    x_ = 270;
    Press(x_);
    scg->PressButtonRight();
    EXPECT_FALSE(strip->pressButtonChangeGroup);
    // A slow drag of 10 pixels, enough to leave a snap running after the lift.
    MoveBy(-5, 2);
    Lift();
    scg->PressButtonRight();
    EXPECT_FALSE(strip->pressButtonChangeGroup);  // snapping
    Seconds(0.4f);
    scg->PressButtonRight();
    EXPECT_TRUE(strip->pressButtonChangeGroup);
    // Ignored during the scroll to the right: the direction flags must stay as they were.
    scg->PressButtonLeft();
    EXPECT_TRUE(strip->pressNextGroup);
    EXPECT_FALSE(strip->pressPreviousGroup);
    // Closing the garage does not stop an arrow scroll.
    scg->WindowsIsClosed();
    Seconds(0.4f);
    EXPECT_EQ(strip->currentActiveGroupID, 1);
    EXPECT_FALSE(strip->pressButtonChangeGroup);
}

TEST_F(SwipeTest, ClosingTheGarageFreezesASnapUntilItOpensAgain) {
    SlowDrag(-0.6f);
    Frames(5);
    scg->WindowsIsClosed();
    const float frozen = ActiveX();
    // Three times as long as a snap needs, so only a real freeze keeps the position.
    Seconds(1);
    EXPECT_FLOAT_EQ(ActiveX(), frozen);
    EXPECT_TRUE(strip->afterSwipe);
    scg->WindowsIsOpening();
    Seconds(0.4f);
    EXPECT_EQ(strip->currentActiveGroupID, 1);
}

TEST_F(GroupsCategoryTest, ACategoryButtonShowsThatStripAtItsFirstGroupWithItsPanel) {
    Launch();
    // Moves the first strip off its first group, so its second panel has to be hidden by the
    // switch as well.
    categories[0]->SetScrollingGroup(1);
    scg->SetGroupCategory(2);
    EXPECT_FALSE(categories[0]->gameObject()->activeSelf());
    EXPECT_TRUE(categories[2]->gameObject()->activeSelf());
    EXPECT_EQ(categories[2]->currentActiveGroupID, 0);
    EXPECT_FALSE(scg->buttonLeft->interactable);
    EXPECT_TRUE(scg->buttonRight->interactable);
    EXPECT_TRUE(Shown(conditionPanels[2][0]));
    EXPECT_FALSE(Shown(conditionPanels[0][1]));
    EXPECT_FALSE(Shown(conditionPanels[0][0]));
}

}  // namespace
