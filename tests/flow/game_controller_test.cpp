/*
 * Drives a real race controller frame by frame through the menu, races, finishes and bonus levels,
 * and checks what each step leaves behind. Build wires the scene and runs the first frame;
 * StartRace, EndRace, Attempt and Seconds then move the game on by raising static flags and
 * letting frames pass. Results are read from the scene objects, from the call log that the fakes
 * fill, and from the drained analytics events. Stored settings that matter at start-up have to be
 * written before Build. Flags, log and settings are shared static state, so SetUp prepares them
 * anew before each test.
 */
#include "core/race_flags.h"
#include "flow/game_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "camera/camera_soft_move.h"
#include "core/ab_testing.h"
#include "core/global_variables.h"
#include "race_stand_ins.h"
#include "flow/button_go_to_home.h"
#include "flow/general_button_offer.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/haptics.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "offers/collection_window.h"
#include "vehicle/accelerator.h"
#include "vehicle/player_controller.h"

namespace {

// The two masks differ in a single bit, 0x00080000 (bit 19). Comparing the camera's culling mask
// with them therefore tells whether the opponent is being drawn.
constexpr int kWithBot = 0x7fffffff;
constexpr int kWithoutBot = 0x7ff7ffff;

// A main scene cut down to what the race controller touches: the real camera rig, player vehicle,
// throttle and offer button; stand-ins for the rest. Frames of 0.02 s.
class GameControllerTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    // The level is set after the statics are reset, so a test begins at level 1 unless it chooses
    // another. The connection is fixed because the controller reports it as an event at start-up.
    // The sink's events are taken and dropped to keep an earlier test's events out of this one.
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        Application::persistentDataPath.clear();
        Application::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        Haptics::Reset();
        RaceCalls::log.clear();
        FirstAnalyticsService::Sink().Take();
        GlobalVariables::levelOfGame = 1;
    }
    void TearDown() override {
        Statics::ResetAll();
        RaceCalls::log.clear();
    }

    // Puts the component on a new object of its own, so that switching one object on or off leaves
    // the others' own state alone. A parent is passed where two belong together, as with the
    // opponent and its skin.
    template <class T>
    T* Add(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = Object(name, parent);
        return go->AddComponent<T>();
    }
    GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        return go;
    }

    // Builds the scene; the controller starts with the first frame.
    void Build() {
        GameObject* root = Object("Controller");
        // The fields can be filled after the component is added because its start waits for the
        // Frame call at the end of Build. A reference assigned below that call would still be null
        // when the controller starts.
        gc = root->AddComponent<GameController>();
        gc->withBot = kWithBot;
        gc->withoutBot = kWithoutBot;
        gc->sceneLoader = Add<ScenesLoaderFake>("ScenesLoader");
        gc->bonusSceneLoader = Add<BonusSceneLoaderFake>("BonusSceneLoader");
        gc->menuChanger = menus = Add<MenuChangerFake>("MenuChanger");

        GameObject* camObject = Object("Main Camera");
        camObject->tag = "MainCamera";
        // One camera serves both references, so a test may read the culling mask through cam and
        // the pixelation through pixelationCam.
        gc->cam = gc->pixelationCam = camObject->AddComponent<Camera>();
        gc->cameraSoftMove = rig = camObject->AddComponent<CameraSoftMove>();

        gc->playerController = player = Add<PlayerController>("Player");
        // Set before the first frame, which makes x = 3 the start position that the menu reset has
        // to restore.
        player->transform()->SetPosition({3, 1, 0});
        gc->botController = bot = Add<BotControllerFake>("Bot");
        Add<BotSkinFake>("Skin", bot->gameObject());
        gc->accelerator = accelerator = Add<Accelerator>("Hud");
        accelerator->playerController = player;

        gc->finishPath = path = Add<FinishPathFake>("FinishPath");
        auto* finishUI = Add<FinishUIFake>("FinishUI");
        gc->finishUI = finishUI;
        auto* opponentWindow = Add<CarOpponentWindowFake>("CarOpponentWindow");
        finishUI->carOpponentWindow = opponentWindow;
        opponentWindow->groupProductCar = Add<GroupProductStandIn>("PrizeCars");
        opponentWindow->groupCategoryCar = Add<GroupsCategoryStandIn>("CarCategory");
        tryNewCar = Add<TryNewCarFake>("TryNewCar");
        tryNewCar->groupProductCar1 = Add<GroupProductStandIn>("BasicCars");
        tryNewCar->groupProductCar2 = Add<GroupProductStandIn>("PremiumCars");
        // The third group is the same object as the opponent window's prize group, so a car taken
        // back from either side is logged under the name PrizeCars.
        tryNewCar->groupProductCar3 = opponentWindow->groupProductCar;
        tryNewCar->groupCategoryCar = opponentWindow->groupCategoryCar;
        gc->tryNewCar = tryNewCar;

        gc->classicGameUI = Object("ClassicGameUI");
        gc->bonusGameUI = Object("BonusGameUI");
        gc->buttonPlay = Object("ButtonPlay");
        gc->typeBonusDragRacing = Object("TypeBonusDragRacing");
        gc->typeBonusDragRacing->SetActive(false);
        gc->buttonRestart = Object("ButtonRestart");
        gc->buttorRestore = Object("ButtonRestore");
        gc->offlineRewardButton = Object("OfflineRewardButton");
        gc->collectionButton = Object("CollectionButton");
        gc->others = {Object("Garage"), Object("Map")};
        gc->offerButton = offerButton = Add<GeneralButton_Offer>("OfferButton");
        // Hidden before the first frame, so finding it active later shows that it was revealed
        // during the test.
        offerButton->gameObject()->SetActive(false);
        gc->search = Add<CanvasGroup>("Search");
        gc->search->alpha = 0;
        gc->searchTimeCounter = Add<Text>("Counter", gc->search->gameObject());
        gc->searchBotLabel = Object("SearchBotLabel");
        gc->burnEngineUI = Add<EngineBurnFake>("BurnEngineUI")->gameObject();
        gc->controllerUpDown = Object("ControllerUpDown");
        gc->controllerRightLeft = Object("ControllerRightLeft");
        gc->saveCowGirl = Add<SaveCowGirlStandIn>("SaveCowGirl");
        gc->offlineRewardSystem = Add<OfflineRewardSystemStandIn>("OfflineRewardSystem");
        gc->collectionWindow = collectionWindow = Add<CollectionWindow>("CollectionWindow");
        gc->hongqiWindow = Add<HongqiEventStandIn>("HongqiEvent");
        gc->SCG = Add<ShopCustomizeGroupsStandIn>("SCG");
        gc->audioAds = Add<AudioAdsFake>("AudioAds");
        gc->acceleratorGear = Add<AcceleratorGearFake>("AcceleratorGear");
        Frame();
    }

    void Frame() { world.Frame(kDt); }
    // Turns seconds into whole frames: 0.4 s gives 20. Rounding is needed because the float
    // quotient can land just below a whole number, and truncating it would lose a frame.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) Frame();
    }
    // From the menu into a race: the play control raises the flag, the controller reacts next frame.
    void StartRace() {
        GlobalVariables::StartLevel();
        Frame();
    }
    // The result is stored before the end is signalled, because the controller reacts in the frame
    // that follows and must find the right outcome there.
    void EndRace(bool won) {
        RaceFlags::victory = won;
        GlobalVariables::EndLevel();
        Frame();
    }
    // A whole attempt: start, end, back to the menu and its 0.3 s reset.
    void Attempt(bool won) {
        // The closing 0.4 s is 20 frames, enough to pass the 0.3 s reset, so the next attempt
        // begins from a restored scene.
        StartRace();
        EndRace(won);
        gc->GoToMenu();
        Seconds(0.4f);
    }
    // Taking the events also empties the sink, so each call returns just what was sent since the
    // previous one. Tests call it and ignore the result to discard earlier events.
    static std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        for (const auto& e : FirstAnalyticsService::Sink().Take()) ids.push_back(e["id"]);
        return ids;
    }
    // Keeps the ids that begin with the title and a colon, in the order sent. The colon matters:
    // "level" alone must not match "level_start:level:1". Calling rfind with position 0 looks at
    // the start of the string only.
    static std::vector<std::string> Titled(const std::vector<std::string>& ids, const std::string& title) {
        std::vector<std::string> out;
        for (const auto& id : ids)
            if (id.rfind(title + ":", 0) == 0) out.push_back(id);
        return out;
    }
    static bool Active(GameObject* go) { return go->activeSelf(); }

    // Constructed with the fixture, before SetUp, and destroyed after TearDown, so the world
    // exists for as long as a test creates or uses objects.
    World world;
    // These pointers stay null until Build fills them, and a second Build points them at the new
    // scene. The fixture does not delete what they point to.
    GameController* gc = nullptr;
    MenuChangerFake* menus = nullptr;
    CameraSoftMove* rig = nullptr;
    PlayerController* player = nullptr;
    BotControllerFake* bot = nullptr;
    Accelerator* accelerator = nullptr;
    FinishPathFake* path = nullptr;
    TryNewCarFake* tryNewCar = nullptr;
    GeneralButton_Offer* offerButton = nullptr;
    CollectionWindow* collectionWindow = nullptr;
};

using Menus = std::vector<bool>;

// Starts with an empty settings store, the state of a first game: the missing FirstGame key makes
// firstGame true and keeps the extra buttons hidden.
TEST_F(GameControllerTest, StartUp_ShowsMenuHidesUnrevealedButtonsAndReportsConnection) {
    Build();
    EXPECT_TRUE(RaceCalls::Has("ScenesLoader.LoadCurrentScene"));
    // The flags stand for the main menu, the race and the finish in that order; the fourth stays
    // false throughout these tests.
    EXPECT_EQ(menus->shown, (Menus{true, false, false, false}));
    EXPECT_TRUE(gc->firstGame);
    for (GameObject* o : gc->others) EXPECT_FALSE(Active(o));
    EXPECT_FALSE(Active(gc->offlineRewardButton));
    EXPECT_FALSE(Active(gc->collectionButton));
    EXPECT_EQ(gc->cam->cullingMask, kWithoutBot);
    EXPECT_FALSE(Active(gc->buttonPlay));
    EXPECT_FALSE(Active(gc->controllerRightLeft));
    EXPECT_TRUE(Active(gc->controllerUpDown));
    // Comparing the whole list also proves that start-up sends nothing but the connection event.
    EXPECT_EQ(DesignIds(), std::vector<std::string>{"Global:User use internet:Connect via local area"});
}

// The keys are written before Build because the controller decides in its first frame what to
// show. FirstGame works the other way round from the field: a stored 1 makes firstGame false.
TEST_F(GameControllerTest, StartUp_RevealedFeaturesStayVisible) {
    SettingsStore::SetInt("FirstGame", 1);
    SettingsStore::SetInt("FirstShowBonus", 1);
    SettingsStore::SetInt("FirstShowCollection", 1);
    Build();
    EXPECT_FALSE(gc->firstGame);
    for (GameObject* o : gc->others) EXPECT_TRUE(Active(o));
    EXPECT_TRUE(Active(gc->offlineRewardButton));
    EXPECT_TRUE(Active(gc->collectionButton));
}

// Needs no scene, since InternetState is static and depends on the reachability set here.
TEST_F(GameControllerTest, InternetState_ByReachability) {
    const std::pair<NetworkReachability, const char*> cases[] = {
        {NetworkReachability::ReachableViaCarrierDataNetwork, "Connect via carrier"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, "Connect via local area"},
        {NetworkReachability::NotReachable, "Not connect"},
    };
    for (const auto& [reach, text] : cases) {
        Application::internetReachability = reach;
        EXPECT_STREQ(GameController::InternetState(), text);
    }
}

// The stored flag is cleared together with the car being taken back, so the same loan is not
// revoked again at the next start. Selecting (0,0) puts the garage back on its first entry.
TEST_F(GameControllerTest, StartUp_TakesBackTheLentOpponentCar) {
    SettingsStore::SetInt("TestDrive", 1);
    Build();
    EXPECT_EQ(SettingsStore::GetInt("TestDrive"), 0);
    EXPECT_EQ(RaceCalls::Count("PrizeCars.Revoke(4)"), 1);
    EXPECT_EQ(RaceCalls::Count("CarCategory.Select(0,0)"), 1);
}

// The stored index picks both the car group and the car inside it, and the mapping is no plain
// offset: 0 and 4 lie in the basic group but give cars 2 and 5, while 14 returns to the premium
// group after 11 used the prize group. An index outside the table, such as 16 or -1, revokes
// nothing, yet the flag is still cleared and the selection still reset.
TEST_F(GameControllerTest, TestDriveTakeBack_RevokesTheLentCarByIndex) {
    struct Case {
        int index;
        const char* revoke;  // null: nothing revoked
    };
    const Case cases[] = {{0, "BasicCars.Revoke(2)"},  {4, "BasicCars.Revoke(5)"},   {5, "PremiumCars.Revoke(3)"},
                          {11, "PrizeCars.Revoke(6)"}, {14, "PremiumCars.Revoke(1)"}, {15, "PrizeCars.Revoke(3)"},
                          {16, nullptr},               {-1, nullptr}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        RaceCalls::log.clear();
        SettingsStore::SetInt("TestDriveStartLevel", 1);
        SettingsStore::SetInt("CarTestDriveIndex", c.index);
        gc->GoToMenu();
        EXPECT_EQ(SettingsStore::GetInt("TestDriveStartLevel"), 0);
        std::vector<std::string> garage;
        // Going to the menu logs other calls as well, so only the garage calls are kept. Comparing
        // them as a list also checks the order: the revoke comes before the selection.
        for (const auto& call : RaceCalls::log)
            if (call.find(".Revoke(") != std::string::npos || call.find(".Select(") != std::string::npos)
                garage.push_back(call);
        std::vector<std::string> expected;
        if (c.revoke) expected.push_back(c.revoke);
        expected.push_back("CarCategory.Select(0,0)");
        EXPECT_EQ(garage, expected);
    }
    // Nothing lent: nothing taken back.
    RaceCalls::log.clear();
    // The loop left TestDriveStartLevel at 0, so this return to the menu must not touch the
    // selection.
    gc->GoToMenu();
    EXPECT_FALSE(RaceCalls::Has("CarCategory.Select(0,0)"));
}

// Level 1 has no opponent, so there is no search or countdown and the player is out of neutral in
// the very frame that starts the race.
TEST_F(GameControllerTest, SoloLevel_StartsInNeutralReleasesAtOnceAndReportsAfterHalfASecond) {
    Build();
    // Drops the connection event sent at start-up.
    DesignIds();
    GlobalVariables::softCurrency2 = 7;
    StartRace();
    EXPECT_TRUE(gc->accessControl);
    // The 7 stored above must not survive, because the amount counts from zero in each race.
    EXPECT_EQ(GlobalVariables::softCurrency2, 0);
    EXPECT_EQ(menus->shown, (Menus{false, true, false, false}));
    EXPECT_TRUE(player->startGame);
    EXPECT_FALSE(player->neutral);
    EXPECT_FALSE(player->levelIsAsphalt);
    EXPECT_TRUE(accelerator->isPlayingGame);
    EXPECT_FALSE(accelerator->ruleController);
    EXPECT_TRUE(ButtonGoToHome::activity);
    EXPECT_TRUE(Active(gc->buttonRestart));
    EXPECT_FALSE(Active(gc->buttorRestore));
    EXPECT_TRUE(gc->PlayTimerGame);
    EXPECT_FALSE(RaceCalls::Has("BotController.StartGame"));

    // The start frame and these 20 frames make 0.42 s, just short of the half second; the next 0.2
    // s bring it to 0.62 s.
    Seconds(0.4f);
    EXPECT_TRUE(Titled(DesignIds(), "level_start").empty());
    Seconds(0.2f);
    EXPECT_EQ(Titled(DesignIds(), "level_start"), std::vector<std::string>{"level_start:level:1"});
    // Brings the race to 2.62 s, well past the 1.5 s at which later levels show the advertisement,
    // and gives the timer value expected below.
    Seconds(2);
    // Level 1 has no audio advertisement.
    EXPECT_FALSE(RaceCalls::Has("AudioAds.ShowAd"));
    EXPECT_NEAR(gc->timerGame, 2.6f, 0.05f);
}

// The two waits close in on the 1.5 s delay: with the start frame the first check falls at 1.42 s
// and the second at 1.62 s.
TEST_F(GameControllerTest, AudioAd_OneAndAHalfSecondsAfterTheStartFromLevelTwo) {
    GlobalVariables::levelOfGame = 3;
    Build();
    StartRace();
    Seconds(1.4f);
    EXPECT_FALSE(RaceCalls::Has("AudioAds.ShowAd"));
    Seconds(0.2f);
    EXPECT_EQ(RaceCalls::Count("AudioAds.ShowAd"), 1);
}

// The offer is made ready after Build and before the race starts, as the controller asks for it at
// the start. While it is open, both the release from neutral and the advertisement are held back.
TEST_F(GameControllerTest, TestDriveOffer_HoldsThePlayerAndTheAudioAdUntilTheWindowCloses) {
    GlobalVariables::levelOfGame = 2;
    Build();
    tryNewCar->ready = true;
    StartRace();
    EXPECT_TRUE(RaceCalls::Has("TryNewCar.OpenWindow"));
    EXPECT_TRUE(gc->delayAudioAds);
    EXPECT_TRUE(player->neutral);
    // Twice the usual 1.5 s delay, so an advertisement that ignored the hold would have been shown
    // by now.
    Seconds(3);
    EXPECT_FALSE(RaceCalls::Has("AudioAds.ShowAd"));

    // The test makes these two calls itself in place of the closing window. One releases the
    // vehicle, the other lets the advertisement go ahead.
    gc->PlayerSetNeutralOff();
    gc->DeleyAudioAdsIsOff();
    EXPECT_FALSE(player->neutral);
    Seconds(1.6f);
    EXPECT_EQ(RaceCalls::Count("AudioAds.ShowAd"), 1);
}

// In this table the asphalt levels leave a remainder of 2 when divided by 5 (37 = 7 * 5 + 2), and
// the others leave 1 or 3. All cases run in one scene, so the buttons and the camera have to
// switch back as well, for instance from level 2 to level 3.
TEST_F(GameControllerTest, AsphaltLevels_SwapRestartForRestoreAndUseTheAsphaltView) {
    const std::pair<int, bool> cases[] = {{1, false}, {2, true},  {3, false}, {7, true},
                                          {12, true}, {37, true}, {38, false}};
    Build();
    for (const auto& [level, asphalt] : cases) {
        SCOPED_TRACE(level);
        GlobalVariables::levelOfGame = level;
        StartRace();
        EXPECT_EQ(Active(gc->buttonRestart), !asphalt);
        EXPECT_EQ(Active(gc->buttorRestore), asphalt);
        EXPECT_EQ(player->levelIsAsphalt, asphalt);
        EXPECT_EQ(rig->asphaltMode, asphalt);
        EndRace(true);
        gc->GoToMenu();
        Seconds(0.4f);
    }
}

// The opponent starts with the race but stays invisible and in neutral during the search. The end
// of the search brings it into view, and the end of the countdown releases both vehicles.
TEST_F(GameControllerTest, OpponentLevel_SearchesCountsDownAndReleasesBoth) {
    ABTesting::hardMode = 1;
    // The key is "HM-" followed by the level number, and its value is the strength that SetMode
    // must receive.
    SettingsStore::SetInt("HM-5", 2);
    GlobalVariables::levelOfGame = 5;
    Build();
    StartRace();
    EXPECT_TRUE(RaceCalls::Has("BotController.SetMode(2)"));
    EXPECT_TRUE(RaceCalls::Has("BotController.StartGame"));
    EXPECT_TRUE(RaceCalls::Has("EngineBurn.Reset"));
    EXPECT_TRUE(Active(gc->burnEngineUI));
    EXPECT_TRUE(player->neutral);
    EXPECT_TRUE(bot->neutral);
    EXPECT_EQ(gc->search->alpha, 1);
    EXPECT_TRUE(Active(gc->searchBotLabel));
    EXPECT_EQ(gc->cam->cullingMask, kWithoutBot);
    // The search lasts 1.25 to 2.5 s; the countdown 2.6 s more.
    Seconds(1.2f);
    // At 1.22 s even the shortest search, 1.25 s, is still running.
    EXPECT_EQ(gc->cam->cullingMask, kWithoutBot);
    EXPECT_TRUE(player->neutral);
    // The total is now 5.22 s, past the longest possible course of 2.5 + 2.6 = 5.1 s, so the check
    // holds whatever search time was drawn.
    Seconds(1.4f + 2.6f);
    EXPECT_EQ(gc->cam->cullingMask, kWithBot);
    EXPECT_FALSE(Active(gc->searchBotLabel));
    EXPECT_FALSE(player->neutral);
    EXPECT_FALSE(bot->neutral);
    EXPECT_EQ(gc->search->alpha, 0);
}

// Calls SearchBot directly with a fixed 1.5 s instead of starting a level, so the countdown begins
// at a known moment and the texts can be sampled at exact times.
TEST_F(GameControllerTest, Countdown_TextsSizesAndTimes) {
    Build();
    player->StartGame();
    gc->SearchBot(1.5f);
    EXPECT_EQ(gc->searchTimeCounter->text, "");
    struct Step {
        float at;  // seconds after the search began
        const char* text;
        float fontSize;
    };
    // The samples are 0.7 s apart and each falls inside a different text's turn. The countdown
    // ends at 1.5 + 2.6 = 4.1 s, so the last check at 4.2 s sees the release.
    const Step steps[] = {{1.6f, "3", 140}, {2.3f, "2", 160}, {3.0f, "1", 180}, {3.7f, "走!", 200}};
    float now = 0;
    for (const Step& s : steps) {
        // The times count from the start of the search, so just the difference is played: from 1.6
        // to 2.3 that is 0.7 s, or 35 frames.
        Seconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.text);
        EXPECT_EQ(gc->searchTimeCounter->text, s.text);
        EXPECT_EQ(gc->searchTimeCounter->fontSize, s.fontSize);
        EXPECT_TRUE(player->neutral);
    }
    Seconds(4.2f - now);
    EXPECT_FALSE(player->neutral);
    EXPECT_EQ(gc->search->alpha, 0);
}

// The strength is read from the store at the start of an attempt and written back one lower when
// it ends. From 2 the attempts run at 2, 1, 0, 0 and leave 1, 0, 0, 0 behind, so it stops at zero
// and does not turn negative.
TEST_F(GameControllerTest, HardMode_EachEndedAttemptWeakensTheOpponent) {
    ABTesting::hardMode = 1;
    SettingsStore::SetInt("HM-5", 2);
    GlobalVariables::levelOfGame = 5;
    Build();
    const int expected[] = {2, 1, 0, 0};
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        // Cleared for each attempt, otherwise a SetMode call from an earlier one could satisfy the
        // check.
        RaceCalls::log.clear();
        if (attempt == 1) {
            // A restart counts as an ended attempt too.
            StartRace();
            gc->RestartGame();
            Seconds(0.4f);
        } else {
            Attempt(false);
        }
        EXPECT_TRUE(RaceCalls::Has("BotController.SetMode(" + std::to_string(expected[attempt]) + ")"));
        EXPECT_EQ(SettingsStore::GetInt("HM-5"), std::max(expected[attempt] - 1, 0));
    }
}

// Checks the rule without a scene. Hard mode off gives 0 even with a stored 2, and level 45 gives
// 0 despite its stored 4, while level 40 still uses its stored 3.
TEST_F(GameControllerTest, OpponentStrength_ByLevelAndHardMode) {
    struct Case {
        int level;
        int hardMode;
        int strength;
    };
    SettingsStore::SetInt("HM-5", 2);
    SettingsStore::SetInt("HM-40", 3);
    SettingsStore::SetInt("HM-45", 4);
    const Case cases[] = {{5, 1, 2}, {5, 0, 0}, {40, 1, 3}, {45, 1, 0}, {50, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ABTesting::hardMode = c.hardMode;
        EXPECT_EQ(RaceFlags::OpponentStrength(c.level), c.strength);
    }
    // Level 45 still has an opponent although its strength is 0. Zero is a multiple of 5 too and
    // must not count as an opponent level.
    EXPECT_TRUE(RaceFlags::IsOpponentLevel(45));
    EXPECT_FALSE(RaceFlags::IsOpponentLevel(0));
    EXPECT_FALSE(RaceFlags::IsOpponentLevel(4));
}

// A restart takes effect in two steps. The call itself clears the level flag, shows the menu and
// loads the scene; the next frame stops the vehicle and sends the event. That frame must not take
// the end of the level for a finish.
TEST_F(GameControllerTest, Restart_SendsOnlyLevelRestartAndShowsNoFinish) {
    GlobalVariables::levelOfGame = 3;
    Build();
    StartRace();
    Seconds(1);
    DesignIds();
    RaceCalls::log.clear();
    gc->RestartGame();
    EXPECT_TRUE(gc->restartGame);
    EXPECT_FALSE(GlobalVariables::startLevel);
    EXPECT_EQ(menus->shown, (Menus{true, false, false, false}));
    EXPECT_TRUE(RaceCalls::Has("ScenesLoader.LoadNextScene"));
    // An assertion that stops the test, since calling back() on an empty history would be
    // undefined.
    ASSERT_FALSE(Haptics::History().empty());
    EXPECT_EQ(Haptics::History().back().preset, HapticPreset::Selection);
    Frame();
    EXPECT_FALSE(gc->accessControl);
    EXPECT_FALSE(player->startGame);
    // The exact list shows that no level_finish event goes out next to the restart.
    EXPECT_EQ(DesignIds(), std::vector<std::string>{"level_restart:level:3"});
    EXPECT_FALSE(RaceCalls::Has("FinishUI.SetWindow(lose)"));
    EXPECT_FALSE(RaceCalls::Has("FinishUI.SetWindow(win)"));
    EXPECT_EQ(menus->shown, (Menus{true, false, false, false}));
}

// The restart comes at about half a second, before even the shortest search of 1.25 s can end, so
// the search has to be cancelled midway.
TEST_F(GameControllerTest, Restart_DuringTheSearchNeverRevealsOrReleasesTheOpponent) {
    GlobalVariables::levelOfGame = 10;
    Build();
    StartRace();
    Seconds(0.5f);
    gc->RestartGame();
    // Outlasts the longest search and countdown, 5.1 s together, so a timer that survived the
    // restart would have shown itself.
    Seconds(6);
    EXPECT_EQ(gc->cam->cullingMask, kWithoutBot);
    EXPECT_FALSE(Active(gc->searchBotLabel));
    EXPECT_EQ(gc->search->alpha, 0);
    EXPECT_FALSE(RaceCalls::Has("BotController.NeutralOff"));
}

// The order of the events is part of the check because whole lists are compared. The second case
// expects level 12 again after a win, so winning does not raise the level number in this scene.
TEST_F(GameControllerTest, FinishEvents_WonAndLostInOrder) {
    struct Case {
        bool won;
        const char* percent;
        std::vector<std::string> events;
        const char* window;
    };
    // A win reports 100 whatever the path says, here 97; a loss reports the path's own figure, 43.
    const Case cases[] = {
        {true, "97",
         {"level_finish:level:12", "level_finish:level-12:result:win", "level_finish:level-12:time:3",
          "level_finish:level-12:progress:100"},
         "FinishUI.SetWindow(win)"},
        {false, "43",
         {"level_finish:level:12", "level_finish:level-12:result:lose", "level_finish:level-12:time:3",
          "level_finish:level-12:progress:43"},
         "FinishUI.SetWindow(lose)"},
    };
    GlobalVariables::levelOfGame = 12;
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        RaceCalls::log.clear();
        path->percent = c.percent;
        StartRace();
        // The time is sent in whole seconds and cut, not rounded: a little over 3.5 s has to
        // appear as 3.
        Seconds(3.5f);
        DesignIds();
        EndRace(c.won);
        EXPECT_EQ(Titled(DesignIds(), "level_finish"), c.events);
        EXPECT_TRUE(RaceCalls::Has(c.window));
        EXPECT_EQ(menus->shown, (Menus{false, false, true, false}));
        EXPECT_FALSE(gc->PlayTimerGame);
        EXPECT_FALSE(Active(gc->burnEngineUI));
        EXPECT_TRUE(RaceCalls::Has("SaveCowGirl.Reset"));
        EXPECT_TRUE(RaceCalls::Has("BotController.StopGame"));
        EXPECT_FALSE(accelerator->isPlayingGame);
        gc->GoToMenu();
        Seconds(0.4f);
    }
}

// The return has two stages. Skins, upgrade button, engine and menu change at once, while the
// path, the opponent and the player's position wait for the delayed reset.
TEST_F(GameControllerTest, GoToMenu_ResetsCameraVehiclesAndPathAfterAThirdOfASecond) {
    GlobalVariables::levelOfGame = 10;
    Build();
    StartRace();
    // Moves the player far from its start, so that x = 50 at 0.2 s and x = 3 at 0.4 s show on
    // which side of the delay the reset falls.
    player->transform()->SetPosition({50, 1, 0});
    EndRace(true);
    RaceCalls::log.clear();
    gc->GoToMenu();
    EXPECT_TRUE(RaceCalls::Has("BotSkin.SetBodySkin"));
    EXPECT_TRUE(RaceCalls::Has("BotSkin.SetWheelsSkin"));
    EXPECT_TRUE(RaceCalls::Has("ShopCustomizeGroups.UpdateButtonUpgrade(2)"));
    EXPECT_TRUE(RaceCalls::Has("EngineBurn.Stop"));
    EXPECT_EQ(menus->shown, (Menus{true, false, false, false}));
    Seconds(0.2f);
    EXPECT_FALSE(RaceCalls::Has("FinishPath.Reset"));
    EXPECT_EQ(player->transform()->position().x, 50);
    Seconds(0.2f);
    EXPECT_TRUE(RaceCalls::Has("FinishPath.Reset"));
    EXPECT_TRUE(RaceCalls::Has("BotController.ResetPosition"));
    EXPECT_EQ(player->transform()->position().x, 3);
    EXPECT_TRUE(player->neutral);
}

// Walks one scene up through the levels, going back to the menu at each. The extra buttons appear
// at level 2, the collection at 4 and the offline reward at 6, and each stays visible afterwards.
TEST_F(GameControllerTest, FirstReveals_OncePerFeatureAtTheirLevels) {
    Build();
    struct Step {
        int level;  // levelOfGame on the way back to the menu
        bool others, collection, offline;
    };
    const Step steps[] = {{2, true, false, false}, {3, true, false, false}, {4, true, true, false},
                          {5, true, true, false},  {6, true, true, true},   {7, true, true, true}};
    int offlineGifts = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        GlobalVariables::levelOfGame = s.level;
        gc->GoToMenu();
        for (GameObject* o : gc->others) EXPECT_EQ(Active(o), s.others);
        EXPECT_EQ(Active(gc->collectionButton), s.collection);
        EXPECT_EQ(Active(gc->offlineRewardButton), s.offline);
        // The log is not cleared between steps, so this count is a running total: still 1 at level
        // 7 means the gift was not given twice.
        offlineGifts = RaceCalls::Count("OfflineRewardSystem.SetFirstBonus");
        // The window opens with the three first boxes, once.
        EXPECT_EQ(collectionWindow->IsOpen(), s.collection);
        EXPECT_EQ(SettingsStore::GetInt("CollectionBoxesCount"), s.collection ? 3 : 0);
        EXPECT_EQ(offlineGifts, s.offline ? 1 : 0);
    }
    EXPECT_EQ(SettingsStore::GetInt("FirstGame"), 1);
    EXPECT_EQ(SettingsStore::GetInt("IndexOfflineReward"), 1);
    // The car event opened once, on reaching level 3, with its menu button.
    EXPECT_EQ(RaceCalls::Count("HongqiEvent.Opened"), 1);
    EXPECT_EQ(SettingsStore::GetInt("FirstShowHougqiEvent"), 1);
    EXPECT_TRUE(Active(offerButton->gameObject()));
}

// Unlike the walk through rising levels, each pass here jumps straight to its level in a new
// scene. A player who first returns at level 8 gets neither the button nor the stored flag.
TEST_F(GameControllerTest, FirstReveals_OfflineRewardOnlyOnLevelSixOrSeven) {
    const std::pair<int, bool> cases[] = {{5, false}, {6, true}, {7, true}, {8, false}};
    for (const auto& [level, reveals] : cases) {
        SCOPED_TRACE(level);
        // Forgets the reveal of the previous pass. The key must be gone before Build, which reads
        // it in the first frame.
        SettingsStore::DeleteKey("FirstShowBonus");
        Build();
        GlobalVariables::levelOfGame = level;
        gc->GoToMenu();
        EXPECT_EQ(Active(gc->offlineRewardButton), reveals);
        EXPECT_EQ(SettingsStore::GetInt("FirstShowBonus"), reveals ? 1 : 0);
        // Removes this controller before the next Build adds another, as both would react to the
        // same static flags.
        GameObject::Destroy(gc->gameObject());
        Frame();
    }
}

// The stored value counts the openings: 1 after the first, 2 after the second. Level 30 is still
// too low to reopen; 31 is enough.
TEST_F(GameControllerTest, CarEvent_ReopensOnceAfterLevelThirtyWhileTheCarIsNotOwned) {
    SettingsStore::SetInt("FirstShowHougqiEvent", 1);
    Build();
    GlobalVariables::levelOfGame = 30;
    gc->GoToMenu();
    EXPECT_FALSE(RaceCalls::Has("HongqiEvent.Opened"));
    GlobalVariables::levelOfGame = 31;
    gc->GoToMenu();
    // The second return at the same level must find the stored 2 and leave the window shut, which
    // keeps the count at 1.
    gc->GoToMenu();
    EXPECT_EQ(RaceCalls::Count("HongqiEvent.Opened"), 1);
    EXPECT_EQ(SettingsStore::GetInt("FirstShowHougqiEvent"), 2);
}

// The bonus name, not the level number, decides the setup. Each pass goes from loading through
// start and finish back to the menu, and the menu has to undo the bonus flags and interface before
// the next name is tried.
TEST_F(GameControllerTest, BonusLevel_InterfaceOpponentAndPixelationByName) {
    struct Case {
        const char* name;
        bool classic, bonusUI, withOpponent, pixelation;
    };
    // DragRacing alone brings an opponent and its own interface, and Arcade alone is pixelated.
    // Mystery gets the classic interface with neither.
    const Case cases[] = {{"Arcade", true, false, false, true},
                          {"DragRacing", false, true, true, false},
                          {"Mystery", true, false, false, false}};
    GlobalVariables::levelOfGame = 4;
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going to the menu sets the opponent's skin as well, so without this the previous pass
        // would satisfy the skin check below.
        RaceCalls::log.clear();
        gc->LoadBonusLevel(c.name);
        EXPECT_TRUE(RaceFlags::bonusLevelGame);
        EXPECT_EQ(RaceFlags::bonusWithOpponent, c.withOpponent);
        EXPECT_EQ(Active(gc->classicGameUI), c.classic);
        EXPECT_EQ(Active(gc->bonusGameUI), c.bonusUI);
        EXPECT_EQ(RaceCalls::Has("BotSkin.SetBodySkin"), c.withOpponent);
        EXPECT_TRUE(Active(gc->buttonPlay));
        EXPECT_FALSE(Active(gc->buttonRestart));
        EXPECT_TRUE(Active(gc->buttorRestore));
        EXPECT_EQ(menus->shown, (Menus{false, true, false, false}));
        EXPECT_TRUE(RaceCalls::Has(std::string("BonusSceneLoader.LoadBonusScene(") + c.name + ")"));
        // The pixelation is checked after a short wait and not right after the call.
        Seconds(0.4f);
        EXPECT_EQ(gc->pixelationCam->pixelation, c.pixelation);

        StartRace();
        // With an opponent the gear control takes over and the plain accelerator stays off, so
        // exactly one of the two runs.
        EXPECT_EQ(RaceCalls::Has("AcceleratorGear.StartGame"), c.withOpponent);
        EXPECT_EQ(accelerator->isPlayingGame, !c.withOpponent);
        EXPECT_EQ(RaceCalls::Has("BotController.StartGame"), c.withOpponent);
        EXPECT_EQ(Active(gc->typeBonusDragRacing), std::string(c.name) == "DragRacing");
        // Never an asphalt race, whatever the level number.
        EXPECT_FALSE(player->levelIsAsphalt);
        EXPECT_TRUE(Active(gc->buttorRestore));
        EndRace(true);
        // A bonus race ends in its own finish view, and the normal win window must stay away even
        // though the race was won.
        EXPECT_TRUE(RaceCalls::Has("FinishUI.SetFinishBonus"));
        EXPECT_FALSE(RaceCalls::Has("FinishUI.SetWindow(win)"));

        gc->GoToMenu();
        EXPECT_FALSE(RaceFlags::bonusLevelGame);
        EXPECT_FALSE(RaceFlags::bonusWithOpponent);
        EXPECT_TRUE(Active(gc->classicGameUI));
        EXPECT_FALSE(Active(gc->bonusGameUI));
        // Longer than the longest search and countdown, so timers of this pass cannot reach into
        // the next.
        Seconds(6);
        EXPECT_FALSE(gc->pixelationCam->pixelation);
    }
}

// The methods are looked up by string, spelled exactly as in the class, so renaming one there
// breaks callers that the compiler cannot warn about.
TEST_F(GameControllerTest, Operations_AreCallableByTheirNames) {
    TypeRegistry::Register<GameController>("GameController");
    Build();
    const TypeInfo* type = TypeRegistry::Find("GameController");
    // Stops the test here if the type is unknown, because the pointer is dereferenced below.
    ASSERT_NE(type, nullptr);
    for (const char* method : {"RestartGame", "GoToMenu", "LoadBonusLevel", "PlayerSetNeutralOff",
                               "DeleyAudioAdsIsOff", "SearchBot", "PlaySearchTimer"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    Json result;
    std::string error;
    // Arguments travel as a JSON array in parameter order. The field checked next shows that the
    // string really reached the method.
    ASSERT_TRUE(type->FindMethod("LoadBonusLevel")->call(gc, Json::array({"DragRacing"}), result, error)) << error;
    EXPECT_EQ(gc->bonusLevelName, "DragRacing");
}

// Uses a bare controller instead of Build, so its references are all unset when it starts.
TEST_F(GameControllerTest, MissingSceneLoader_WritesTheNullComponentLine) {
    GameObject* go = GameObject::Create("Lonely");
    go->AddComponent<GameController>();
    // Empties the log so that the lines read below come from the first frame.
    Log::TakeLines();
    Frame();
    bool found = false;
    // Searches for the line instead of expecting it alone, since other unset references may write
    // lines too.
    for (const auto& line : Log::TakeLines()) found = found || line.text == "Component 'ScenesLoader' is null";
    EXPECT_TRUE(found);
}

}  // namespace
