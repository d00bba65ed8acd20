/*
 * Checks two side rewards of the menu and the track: a prize car earned by reaching a level, and a
 * rescue on the track that pays coins for a watched video. Each test launches a small scene over
 * the fixture's memory store, drives the component by direct calls, a click or the ad mediator,
 * then reads back its widgets, the global state and the stored keys. Launching again within a test
 * keeps the store but rebuilds every object, which is how the tests tell saved state from live
 * state. Pointers taken before a launch are dead after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/localization_types.h"
#include "localization/system_localization.h"
#include "platform/engine/application.h"
#include "platform/render/camera.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "progression/hongqi_event.h"
#include "progression/save_cow_girl.h"
#include "progression_fixture.h"
#include "services/ad_mediator.h"

namespace {

class HongqiEventTest : public ProgressionFixture {
protected:
    // The menu's car event as the main scene has it, at a level of the progress record.
    void Launch(int level, bool buttonShown = true) {
        NewProcess();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        RegisterLocalizationTypes();
        GameObject::Create("SystemLocalization")->AddComponent<SystemLocalization>();
        // Set after NewProcess, which puts class-level state back to its starting values, and
        // before the scene wakes, because the event already fills its progress bar from the level
        // at launch.
        GlobalVariables::levelOfGame = level;
        GameObject* scene = GameObject::Create("Scene");
        // Kept inactive while the parts are wired, so that no component wakes before the pointers
        // it needs are set; SetActive(true) below then wakes them together.
        scene->SetActive(false);
        manager = Child("Queue", scene)->AddComponent<SystemWindowsManager>();
        manager->cooldownTime = 0;
        manager->wTimer = 0;
        menuButton = Child("MenuButton", scene);
        // The starting state is a parameter so that a test can tell a button the event switched on
        // or off from one it left alone.
        menuButton->SetActive(buttonShown);
        GameObject* panel = Child("HongqiWindow", scene);
        animator = panel->AddComponent<ShowHideWindowAnimator>();
        animator->windowGroup = panel->AddComponent<CanvasGroup>();
        event = panel->AddComponent<HongqiEvent>();
        event->windowsAnimator = animator;
        event->windowsManager = manager;
        event->buttonOnMainScreen = menuButton;
        event->getCarButton = Child("GetCar", panel)->AddComponent<Button>();
        event->getCarButtonLocked = Child("Locked", panel);
        event->progressBarFill = Child("Fill", panel)->AddComponent<Image>();
        event->progresBarValue = Child("Percent", panel)->AddComponent<Text>();
        event->progresCountValue = Child("Count", panel)->AddComponent<Text>();
        BuildGarage(scene);
        // Index 2 is the Prize Room group, the "G2" of the product keys; category 0 holds the car
        // bodies and category 2 the wheels.
        event->groupProductCar = garageGroups[0][2];
        event->groupProductWheels = garageGroups[2][2];
        event->groupCategoryCar = garageCategories[0];
        event->groupCategoryWheels = garageCategories[2];
        event->SCG = garage;
        scene->SetActive(true);
        Frame();
    }

    // The manager and animator here hide the fixture's members of the same names, which stay null
    // in these tests. WindowUp reads the fixture's own manager, so look at manager->windows
    // directly instead.
    SystemWindowsManager* manager = nullptr;
    ShowHideWindowAnimator* animator = nullptr;
    HongqiEvent* event = nullptr;
    GameObject* menuButton = nullptr;
};

TEST_F(HongqiEventTest, Progress_ByLevelTowardsThirtyLevels) {
    // Progress is (level - 1) / 30, capped at 1, and the percentage is cut, not rounded: level 3
    // gives 2/30 = 6.67, shown as "6%", and level 30 gives 96.67, shown as "96%". So "100%" first
    // appears at level 31, together with the button that takes the car.
    struct Row {
        int level;
        float fill;
        const char* percent;
        bool available;
    } rows[] = {{1, 0, "0%", false}, {3, 2 / 30.0f, "6%", false}, {16, 0.5f, "50%", false},
                {30, 29 / 30.0f, "96%", false}, {31, 1, "100%", true}, {60, 1, "100%", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        Launch(r.level);
        event->Opened();
        EXPECT_NEAR(event->progressBarFill->fillAmount(), r.fill, 1e-6);
        EXPECT_EQ(event->progresBarValue->text, r.percent);
        EXPECT_EQ(event->getCarButton->gameObject()->activeSelf(), r.available);
        EXPECT_EQ(event->getCarButtonLocked->activeSelf(), !r.available);
        // The count is capped like the bar: level 16 reads "15/30" and level 60 still reads
        // "30/30". Only this part is searched for, which leaves the wording around it free.
        const int done = std::min(r.level - 1, 30);
        EXPECT_NE(event->progresCountValue->text.find(std::to_string(done) + "/30"), std::string::npos)
            << event->progresCountValue->text;
        // Each launch builds a new queue, so exactly one entry means that this row's Opened call
        // queued the window once.
        ASSERT_EQ(manager->windows.size(), 1u);
    }
}

// The car is taken once: body 3 and wheels 1 of the Prize Room, equipped; the menu button goes,
// and stays gone at the next launch; the progress itself is the stored level, so it carries over.
TEST_F(HongqiEventTest, GetCar_GrantsTheCarAndHidesTheMenuButtonForGood) {
    // Level 31 is the lowest at which the car can be taken, with thirty levels done.
    Launch(31);
    EXPECT_EQ(SettingsStore::GetInt("CollectionHongqi"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CollectionGetCarHongqi"), 0);
    EXPECT_TRUE(menuButton->activeSelf());
    event->Opened();
    Seconds(1);  // the window has shown and takes touches
    ASSERT_TRUE(animator->windowGroup->interactable);
    event->getCarButton->Click();
    EXPECT_TRUE(SettingShopCustomize::IsProductOpened("Category0.G2.P3"));
    EXPECT_TRUE(SettingShopCustomize::IsProductOpened("Category2.G2.P1"));
    EXPECT_EQ(GlobalVariables::currentSkinGroupCar, 2);
    EXPECT_EQ(GlobalVariables::currentSkinCar, 3);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinCar"), 3);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinGroupWheels"), 2);
    EXPECT_EQ(SettingsStore::GetInt("CurrentSkinWheels"), 1);
    EXPECT_EQ(SettingsStore::GetInt("CollectionGetCarHongqi"), 1);
    EXPECT_FALSE(menuButton->activeSelf());
    EXPECT_TRUE(animator->hideWindow);
    // The garage itself shows the car owned and worn, now and after a restart.
    for (bool restarted : {false, true}) {
        // The relaunch sits at the end of the loop body, so the first pass checks the garage that
        // was open during the click and the second checks one rebuilt from the store alone.
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        EXPECT_TRUE(OwnedInGarage(0, HongqiEvent::kCarBody));
        EXPECT_TRUE(OwnedInGarage(2, HongqiEvent::kCarWheels));
        EXPECT_TRUE(EquippedInGarage(0, 2, HongqiEvent::kCarBody));
        EXPECT_TRUE(EquippedInGarage(2, 2, HongqiEvent::kCarWheels));
        // Body 0 of the same group must stay locked, which shows that the grant opened the one
        // body and not the whole group.
        EXPECT_FALSE(OwnedInGarage(0, 0));
        Launch(32);
    }
    // Launch switches the menu button on by default, so finding it off here means the event itself
    // hid it on seeing that the car was taken.
    EXPECT_FALSE(menuButton->activeSelf());
    EXPECT_TRUE(HongqiEvent::CarTaken());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(HongqiEventTest, Start_ShowsTheMenuButtonFromLevelThreeUntilTheCarIsTaken) {
    // The button starts hidden in both launches, so only the event can turn it on: not at level 2,
    // but at level 3.
    Launch(2, false);
    EXPECT_FALSE(menuButton->activeSelf());  // left as the scene has it
    Launch(3, false);
    EXPECT_TRUE(menuButton->activeSelf());
    EXPECT_NEAR(event->progressBarFill->fillAmount(), 2 / 30.0f, 1e-6);
}

class SaveCowGirlTest : public ProgressionFixture {
protected:
    void Launch() {
        NewProcess();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        GameObject* scene = GameObject::Create("Scene");
        scene->SetActive(false);
        GameObject* camObject = Child("Camera", scene);
        camObject->transform()->SetPosition(Vector3(0, 2, -10));
        cam = camObject->AddComponent<Camera>();
        GameObject* canvasObject = Child("Canvas", scene);
        auto* canvas = canvasObject->AddComponent<RectTransform>();
        GameObject* bubble = Child("Help", canvasObject);
        auto* message = bubble->AddComponent<RectTransform>();
        GameObject* buttonObject = Child("Button", bubble);
        rescue = Child("SaveCowGirl", scene)->AddComponent<SaveCowGirl>();
        rescue->cam = cam;
        rescue->canvas = canvas;
        rescue->helpMessage = bubble;
        rescue->message = message;
        rescue->cg = buttonObject->AddComponent<CanvasGroup>();
        rescue->button = buttonObject->AddComponent<Button>();
        rescue->rewardCounter = Child("Reward", canvasObject)->AddComponent<Text>();
        rescue->windowReward = rescue->rewardCounter->gameObject();
        rescue->windowCurrency = Child("Coins", canvasObject);
        scene->SetActive(true);
        Frame();
    }
    // A level with a broken-down car by the track, set up the way the level assembly does it.
    void LevelWithRescueCar() {
        // A root object rather than a child of the scene, so a test can destroy the level while
        // the rescue component lives on, as when a race ends.
        level = GameObject::Create("Level");
        car = Child("GirlCar", level);
        car->transform()->SetPosition(Vector3(0, 0, 10));
        breaking = Child("Breaking", level);
        complete = Child("Complete", level);
        // Starts hidden, so that a repair shows as a swap: breaking goes off and complete comes
        // on.
        complete->SetActive(false);
        character = Child("Girl", car)->AddComponent<Animation>();
        rescue->Init(car, breaking, complete, character);
    }
    // One rescue paid out to the end of its coin sequence; the coins it paid.
    int Rescue() {
        // Calls the reward handler directly, with no ad involved, then runs 64 frames of 1/16 s
        // for the coins to be counted out. It measures a difference, so coins from earlier rescues
        // do not matter.
        const int before = GlobalVariables::softCurrency1;
        rescue->RewardedComplete();
        Seconds(4);
        return GlobalVariables::softCurrency1 - before;
    }

    Camera* cam = nullptr;
    SaveCowGirl* rescue = nullptr;
    GameObject* level = nullptr;
    GameObject* car = nullptr;
    GameObject* breaking = nullptr;
    GameObject* complete = nullptr;
    Animation* character = nullptr;
};

TEST_F(SaveCowGirlTest, Start_HidesTheBubbleAndTheRewardUntilALevelBringsACar) {
    Launch();
    EXPECT_FALSE(rescue->helpMessage->activeSelf());
    EXPECT_FALSE(rescue->windowReward->activeSelf());
    EXPECT_FALSE(rescue->windowCurrency->activeSelf());
    EXPECT_FALSE(rescue->init);
    LevelWithRescueCar();
    EXPECT_TRUE(rescue->init);
    EXPECT_TRUE(rescue->access);
    EXPECT_TRUE(rescue->helpMessage->activeSelf());
    // Init places the girl at this local position beside the broken car; the payout later moves
    // her to another, checked in the next test.
    EXPECT_EQ(character->transform()->localPosition(), Vector3(0.581f, 1.703f, 2.896f));
    Frame();
    // Over the car on screen, 350 canvas units up; no video loaded, so no button.
    const Vector3 p = cam->WorldToScreenPoint(car->transform()->position());
    EXPECT_NEAR(rescue->message->anchoredPosition.x, p.x * rescue->factorX, 1e-3);
    EXPECT_NEAR(rescue->message->anchoredPosition.y, p.y * rescue->factorY + 350, 1e-3);
    EXPECT_EQ(rescue->cg->alpha, 0);
    EXPECT_FALSE(rescue->cg->interactable);
}

TEST_F(SaveCowGirlTest, Rescue_RepairsTheSceneAndPaysAGrowingReward) {
    Launch();
    // The reward is 500 plus 250 for each earlier rescue, up to 1500. The stored level counts one
    // step further than the reward grows: the fifth rescue pays 1500 and stores 5, and later ones
    // pay 1500 and leave it at 5.
    const int expected[] = {500, 750, 1000, 1250, 1500, 1500, 1500};
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        LevelWithRescueCar();
        EXPECT_EQ(Rescue(), expected[n]);
        EXPECT_EQ(SettingsStore::GetInt("CoinGirlLevel"), std::min(n + 1, 5));
        EXPECT_EQ(rescue->rewardCounter->text, "+" + std::to_string(expected[n]));
        EXPECT_FALSE(breaking->activeSelf());
        EXPECT_TRUE(complete->activeSelf());
        EXPECT_FALSE(rescue->helpMessage->activeSelf());
        EXPECT_FALSE(rescue->windowReward->activeSelf());
        EXPECT_EQ(character->transform()->localPosition(), Vector3(0.447f, 0.64f, 4.505f));
        EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), GlobalVariables::softCurrency1);
        // Reset comes before the level is destroyed, so that the rescue lets go of the level
        // first; the next pass hands it a new one through Init.
        rescue->Reset();
        GameObject::Destroy(level);
        Frame();
    }
}

TEST_F(SaveCowGirlTest, FailedVideo_LeavesTheBubbleAndRearmsTheButton) {
    Launch();
    LevelWithRescueCar();
    // Puts the button in its disarmed state by hand, so that the failure handler has something to
    // restore.
    rescue->access = false;
    rescue->RewardedFailed();
    EXPECT_TRUE(rescue->access);
    EXPECT_TRUE(rescue->helpMessage->activeSelf());
    EXPECT_EQ(GlobalVariables::softCurrency1, 0);
}

// The race ends with the video still playing and the level goes: the late reward still pays, and
// touches nothing of the level that is gone.
TEST_F(SaveCowGirlTest, RewardAfterTheLevelUnloaded_PaysAndTouchesNothingGone) {
    Launch();
    LevelWithRescueCar();
    rescue->Reset();
    EXPECT_FALSE(rescue->init);
    EXPECT_FALSE(rescue->helpMessage->activeSelf());
    GameObject::Destroy(level);
    Frame();
    // The store is new, so this counts as the first rescue and pays the base 500.
    EXPECT_EQ(Rescue(), 500);
}

// The ad service's outcome for "SaveGirl" reaches the rescue by type.
TEST_F(SaveCowGirlTest, AdOutcome_ReachesTheRescueTyped) {
    Launch();
    LevelWithRescueCar();
    GameObject* ads = GameObject::Create("Ads");
    // The mediator's object is never activated, so the component does not wake; the test only
    // needs its two outcome calls.
    ads->SetActive(false);
    auto* mediator = ads->AddComponent<AdMediator>();
    rescue->access = false;
    mediator->CallRewardedFailure("SaveGirl");
    EXPECT_TRUE(rescue->access);
    mediator->CallRewardedSuccess("SaveGirl");
    Seconds(4);
    EXPECT_EQ(GlobalVariables::softCurrency1, 500);
    // Only error lines fail the test; lines of other levels may appear in the log.
    for (const LogLine& line : Log::TakeLines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
