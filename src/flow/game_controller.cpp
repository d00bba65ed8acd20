/*
 * Drives the game between menu, race and finish screen. Update polls the global start and end
 * flags and runs RaceStart and RaceEnd once each, with accessControl marking a race in progress.
 * Finish, garage and offer components reach it through the signals connected in Start, and
 * GoToMenu or LoadBonusLevel prepares the next scene. RaceFlags, GlobalVariables and the settings
 * store carry the state shared between these steps, while delayed work such as the opponent search
 * and the vehicle reset runs in routines.
 */
#include "flow/game_controller.h"

#include <algorithm>
#include <array>

#include "camera/camera_soft_move.h"
#include "core/ab_testing.h"
#include "core/global_variables.h"
#include "core/race_flags.h"
#include "finish/finish_path.h"
#include "finish/finish_ui.h"
#include "flow/bonus_scene_loader.h"
#include "flow/button_go_to_home.h"
#include "flow/general_button_offer.h"
#include "flow/menu_changer.h"
#include "flow/scenes_loader.h"
#include "finish/currency_counter.h"
#include "garage/button_upgrade_parameters.h"
#include "garage/condition_button_unlock_random_cur.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/shop_customize_groups.h"
#include "opponent/bot_controller.h"
#include "opponent/bot_skin.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/services/haptics.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "offers/car_opponent_window.h"
#include "offers/collection_window.h"
#include "offers/inter_bonus_window.h"
#include "offers/level_bonus.h"
#include "offers/try_new_car.h"
#include "progression/hongqi_event.h"
#include "progression/offline_reward_system.h"
#include "progression/save_cow_girl.h"
#include "services/analytics_services.h"
#include "services/audio_ads.h"
#include "terrain/level_connector.h"
#include "ui/level_game_progress.h"
#include "ui/level_in_game.h"
#include "vehicle/accelerator.h"
#include "vehicle/accelerator_gear.h"
#include "vehicle/engine_burn.h"
#include "vehicle/player_controller.h"
#include "vehicle/player_skin.h"
#include "vehicle/system_help.h"

namespace {
void SendDesign(const std::string& title, const std::string& value) {
    AnalyticsServices::Instance().SendDesignEvent(title, value);
}
}  // namespace

void GameController::Describe(Fields<GameController>& f) {
    f("sceneLoader", &GameController::sceneLoader);
    f("bonusSceneLoader", &GameController::bonusSceneLoader);
    f("menuChanger", &GameController::menuChanger);
    f("withBot", &GameController::withBot);
    f("withoutBot", &GameController::withoutBot);
    f("cameraSoftMove", &GameController::cameraSoftMove);
    f("cam", &GameController::cam);
    f("lgProgress", &GameController::lgProgress);
    f("finishPath", &GameController::finishPath);
    f("classicGameUI", &GameController::classicGameUI);
    f("bonusGameUI", &GameController::bonusGameUI);
    f("pixelationCam", &GameController::pixelationCam);
    f("buttonPlay", &GameController::buttonPlay);
    f("levelInGame", &GameController::levelInGame);
    f("typeBonusDragRacing", &GameController::typeBonusDragRacing);
    f("playerController", &GameController::playerController);
    f("botController", &GameController::botController);
    f("finishUI", &GameController::finishUI);
    f("accelerator", &GameController::accelerator);
    f("acceleratorGear", &GameController::acceleratorGear);
    f("buttonRestart", &GameController::buttonRestart);
    f("buttorRestore", &GameController::buttorRestore);
    f("saveCowGirl", &GameController::saveCowGirl);
    f("offlineRewardSystem", &GameController::offlineRewardSystem);
    f("offlineRewardButton", &GameController::offlineRewardButton);
    f("collectionWindow", &GameController::collectionWindow);
    f("collectionButton", &GameController::collectionButton);
    f("others", &GameController::others);
    f("offerButton", &GameController::offerButton);
    f("hongqiWindow", &GameController::hongqiWindow);
    f("SCG", &GameController::SCG);
    f("search", &GameController::search);
    f("searchTimeCounter", &GameController::searchTimeCounter);
    f("searchBotLabel", &GameController::searchBotLabel);
    f("audioAds", &GameController::audioAds);
    f("burnEngineUI", &GameController::burnEngineUI);
    f("controllerUpDown", &GameController::controllerUpDown);
    f("controllerRightLeft", &GameController::controllerRightLeft);
    f("tryNewCar", &GameController::tryNewCar);
    f("CapFPS", &GameController::CapFPS);
    f("accessControl", &GameController::accessControl);
    f("firstGame", &GameController::firstGame);
    f("timerGame", &GameController::timerGame);
    f("PlayTimerGame", &GameController::PlayTimerGame);
    f("restartGame", &GameController::restartGame);
    f("bonusLevelName", &GameController::bonusLevelName);
    f("delayAudioAds", &GameController::delayAudioAds);
    // These flags live in RaceFlags but are registered under this type, so by name they are found
    // on GameController.
    f.Static("victory", &RaceFlags::victory);
    f.Static("usingRouletteInFinish", &RaceFlags::usingRouletteInFinish);
    f.Static("bonusLevelGame", &RaceFlags::bonusLevelGame);
    f.Static("bonusWithOpponent", &RaceFlags::bonusWithOpponent);
    f.Method("RestartGame", &GameController::RestartGame);
    f.Method("GoToMenu", &GameController::GoToMenu);
    f.Method("LoadBonusLevel", &GameController::LoadBonusLevel);
    f.Method("PlayerSetNeutralOff", &GameController::PlayerSetNeutralOff);
    f.Method("DeleyAudioAdsIsOff", &GameController::DeleyAudioAdsIsOff);
    f.Method("SearchBot", &GameController::SearchBot);
    f.Method("PlaySearchTimer", &GameController::PlaySearchTimer);
}

// The finish screen only raises requests; the menu changes and the return to the menu happen here.
// Without a finish screen nothing is connected.
void GameController::ListenToFinishScreen() {
    if (!finishUI) return;
    finishUI->menuRequested.Connect(*this, [this] { GoToMenu(); });
    finishUI->menusRequested.Connect(*this, [this](bool main, bool game, bool final, bool objects) {
        if (menuChanger) menuChanger->ChangeVisionMenus(main, game, final, objects);
        else Log::Error("Component 'MenuChanger' is null");
    });
}

void GameController::ListenToGarage() {
    // Spending is silent: the counters count down without the coin sound.
    ButtonUpgradeParameters::coinsSpending.Connect(*this, [] { CurrencyCounter::useSound = false; });
    ConditionButton_UnlockRandomCur::coinsSpending.Connect(*this, [] { CurrencyCounter::useSound = false; });
    if (!SCG) return;
    for (GroupsCategory* category : SCG->groupsCategory) {
        if (!category) continue;
        category->skinChanged.Connect(*this, [this](int skinCategory) {
            PlayerSkin* skin = playerController ? playerController->playerSkin : nullptr;
            // The skin is looked up on each signal, not captured at connection, so a skin assigned
            // later is still found.
            if (!skin) return;
            // Category 0 repaints the body and 2 the wheels; other categories need no change here.
            if (skinCategory == 0) skin->SetBodySkin();
            else if (skinCategory == 2) skin->SetWheelsSkin();
        });
        category->upgradeVisualsChanged.Connect(*this, [this] {
            // Only marks the upgrade visuals as out of date; the player controller acts on the
            // flag.
            if (playerController) playerController->updateBodyUpgradeable = true;
        });
    }
}

void GameController::ListenToOffers() {
    InterBonusWindow::coinsEarning.Connect(*this, [] { CurrencyCounter::useSound = true; });
    if (tryNewCar) {
        tryNewCar->neutralOffRequested.Connect(*this, [this] { PlayerSetNeutralOff(); });
        tryNewCar->audioAdsReleased.Connect(*this, [this] { DeleyAudioAdsIsOff(); });
    }
    // LevelBonus is reached through the finish screen, so without one neither bonus request is
    // connected.
    if (LevelBonus* bonus = finishUI ? finishUI->levelBonus : nullptr) {
        bonus->bonusLevelRequested.Connect(*this, [this](const std::string& name) { LoadBonusLevel(name); });
        bonus->menuRequested.Connect(*this, [this] { GoToMenu(); });
    }
}

const char* GameController::InternetState() {
    switch (Application::internetReachability) {
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "Connect via carrier";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "Connect via local area";
        default: return "Not connect";
    }
}

// Signals are connected before the first scene load is started, so a request raised during that
// load already has a receiver.
void GameController::Start() {
    ListenToFinishScreen();
    ListenToGarage();
    ListenToOffers();
    // Other values of CapFPS leave the frame rate target as it is.
    if (CapFPS == 2) Application::targetFrameRate = 60;
    else if (CapFPS == 1) Application::targetFrameRate = 30;
    if (sceneLoader) sceneLoader->LoadCurrentScene();
    else Log::Error("Component 'ScenesLoader' is null");
    ShowMenus(true, false, false, false);
    // Until "FirstGame" is stored as 1, the objects in `others` stay hidden; RevealMenuFeatures
    // shows them once the level is above 1.
    if (SettingsStore::GetInt("FirstGame") != 1) {
        firstGame = true;
        for (GameObject* o : others) SetActive(o, false);
    }
    if (SettingsStore::GetInt("FirstShowBonus") != 1) SetActive(offlineRewardButton, false);
    if (SettingsStore::GetInt("FirstShowCollection") != 1) SetActive(collectionButton, false);
    SetCullingMask(withoutBot);
    SetActive(buttonPlay, false);
    SetActive(controllerRightLeft, false);
    SetActive(controllerUpDown, true);
    if (SettingsStore::GetInt("TestDrive") == 1) {
        // Cleared before the car is taken back, so the next start does not try again even if there
        // is no window to do it through.
        SettingsStore::SetInt("TestDrive", 0);
        TakeBackOpponentCar();
    }
    TakeBackTestDriveCar();
    SendDesign("Global", std::string("User use internet:") + InternetState());
}

void GameController::Update() {
    // startLevel can stay up for many frames. RaceStart sets accessControl, which blocks a second
    // start, and RaceEnd needs it set, so an end without a started race is ignored.
    if (GlobalVariables::startLevel && !accessControl) RaceStart();
    if (GlobalVariables::endLevel && accessControl) RaceEnd();
    if (PlayTimerGame) timerGame += Time::deltaTime;
}

// Prepares the screen, camera and vehicles for one race. The cars are then let go in one of three
// ways: by the countdown after an opponent search, by the try-a-car offer's signal, or at once.
void GameController::RaceStart() {
    const int32_t level = GlobalVariables::levelOfGame;
    accessControl = true;
    // This is the pickup count that the run-out's multiplier points pay by, so it must start each
    // race at zero.
    GlobalVariables::softCurrency2 = 0;
    if (playerController) playerController->SetDrag();
    ShowMenus(false, true, false, false);
    if (level != 5 && SettingsStore::GetInt("TestDrive") == 1) TakeBackOpponentCar();

    // A bonus race against an opponent uses the gear accelerator; the other races use the plain
    // one.
    if (RaceFlags::bonusWithOpponent) {
        if (acceleratorGear) acceleratorGear->StartGame();
    }
    else if (accelerator) accelerator->StartGame(false);
    if (SystemHelp::Instance) SystemHelp::Instance->ClearData();
    PlayTimerGame = true;
    timerGame = 0;

    // The restore button stands in for the restart button; never both on screen.
    SetActive(buttonRestart, !RaceFlags::bonusLevelGame);
    SetActive(buttorRestore, RaceFlags::bonusLevelGame);
    // LoadBonusLevel leaves levelOfGame alone, so during a bonus it still names an ordinary level.
    // Without the first test a bonus could be taken for an asphalt level.
    const bool asphalt = !RaceFlags::bonusLevelGame && RaceFlags::IsAsphaltLevel(level);
    if (asphalt) {
        SetActive(buttonRestart, false);
        SetActive(buttorRestore, true);
    }

    if (cameraSoftMove) cameraSoftMove->PlayCameraGameplay(asphalt);
    if (RaceFlags::bonusLevelGame) {
        // RaceEnd subtracts this offset again when a bonus race finishes.
        if (cameraSoftMove) cameraSoftMove->AddBonusOffset();
        if (bonusLevelName == "DragRacing") SetActive(typeBonusDragRacing, true);
    }

    // Arms the restart button for one press in this race.
    ButtonGoToHome::activity = true;
    // Left set, a restart of the previous race would make this race's end skip the finish screen.
    restartGame = false;
    if (playerController) {
        playerController->StartGame();
        playerController->levelIsAsphalt = asphalt;
        playerController->levelIsFreeMove = false;
    }
    delayAudioAds = false;

    // The bonus test is needed for the same reason as with asphalt: the level number alone could
    // match an opponent level while a bonus is being raced.
    if (RaceFlags::IsOpponentLevel(level) && !RaceFlags::bonusLevelGame) {
        if (botController) {
            botController->SetMode(RaceFlags::OpponentStrength(level));
            botController->SetDrag();
            botController->StartGame();
        }
        // The player is not let go here. The search leads to the countdown, which releases both
        // cars together.
        SearchBot(Random::Range(kSearchSecondsMin, kSearchSecondsMax));
        if (EngineBurn* burn = BurnEngine()) burn->Reset();
        SetActive(burnEngineUI, true);
    } else if (RaceFlags::bonusWithOpponent) {
        if (botController) {
            botController->SetDrag();
            botController->StartGame();
        }
        // A bonus opponent gets no SetMode call, because its strength does not come from the level
        // number.
        SearchBot(Random::Range(kSearchSecondsMin, kSearchSecondsMax));
    } else {
        if (tryNewCar && tryNewCar->ReadyToOpen()) {
            tryNewCar->OpenWindow();
            // With the offer open, both the car's release and the audio ad wait for the offer's
            // signals, neutralOffRequested and audioAdsReleased.
            delayAudioAds = true;
        } else if (playerController) {
            playerController->NeutralOff();
        }
    }

    StartRoutine(StartAnalytics());
    if (!delayAudioAds) StartRoutine(AudioAdsAfterDelay());
}

// Stops the vehicles and controls for every ending, then splits: a restart only reports itself,
// while a finished race goes on to the finish screen and its events.
void GameController::RaceEnd() {
    const int32_t level = GlobalVariables::levelOfGame;
    accessControl = false;
    if (saveCowGirl) saveCowGirl->Reset();
    if (playerController) playerController->StopGame();
    if (botController) botController->StopGame();
    if (accelerator) accelerator->StopGame();
    if (acceleratorGear) acceleratorGear->StopGame();

    // Every ended attempt makes that level's opponent weaker, down to 0.
    const std::string key = RaceFlags::HardModeKey(level);
    // Runs before the restart check below, so a restarted race counts as an attempt too. A stored
    // 40 becomes 39, and 0 stays 0; a level with an empty key has nothing to lower.
    if (ABTesting::hardMode > 0 && !key.empty())
        SettingsStore::SetInt(key, std::clamp(SettingsStore::GetInt(key) - 1, 0, 100));

    // A restart goes to the menu camera and a bonus keeps its own view, so neither plays a finish
    // camera move.
    if (!RaceFlags::bonusLevelGame && !restartGame && cameraSoftMove) {
        if (RaceFlags::usingRouletteInFinish) cameraSoftMove->PlayCameraFinishRoulette();
        else cameraSoftMove->PlayCameraFinish();
    }
    PlayTimerGame = false;
    SetActive(burnEngineUI, false);

    // RestartGame has already called GoToMenu itself; going on would open the finish screen over
    // the menu and report a result for an unfinished race.
    if (restartGame) {
        SendDesign("level_restart", "level:" + std::to_string(level));
        return;
    }
    if (RaceFlags::bonusLevelGame) {
        if (cameraSoftMove) cameraSoftMove->SubtractBonusOffset();
        if (levelInGame) levelInGame->FillLevelCounter();
        if (finishUI) finishUI->SetFinishBonus();
    } else {
        // Both flags must hold this race's outcome before endLevel is seen, since they choose the
        // window here and the result sent below.
        if (finishUI) finishUI->SetWindow(RaceFlags::victory, RaceFlags::usingRouletteInFinish);
    }
    ShowMenus(false, false, true, false);
    SendFinishEvents();
}

void GameController::SendFinishEvents() {
    const std::string level = std::to_string(GlobalVariables::levelOfGame);
    const std::string prefix = "level-" + level;
    // A win reports 100 without asking the path; a loss reports how far the path says the player
    // came, or 0 when there is no path.
    std::string progress = "100";
    if (!RaceFlags::victory) {
        progress = finishPath ? finishPath->GetPersentParh() : "0";
    }
    SendDesign("level_finish", "level:" + level);
    SendDesign("level_finish", prefix + (RaceFlags::victory ? ":result:win" : ":result:lose"));
    // The cast drops the fraction, so 42.9 seconds is sent as 42.
    SendDesign("level_finish", prefix + ":time:" + std::to_string(static_cast<int>(timerGame)));
    SendDesign("level_finish", prefix + ":progress:" + progress);
}

void GameController::RestartGame() {
    // Must be set before the level is ended, because RaceEnd reads it to tell a restart from a
    // finish.
    restartGame = true;
    GlobalVariables::EndLevel();
    GoToMenu();
    Haptics::Selection();
}

// Undoes what a race or bonus left on screen, starts loading the next scene and then brings the
// menu up to date. The vehicles and camera are reset by a routine a little later, so they have not
// moved yet when this returns.
void GameController::GoToMenu() {
    const int32_t level = GlobalVariables::levelOfGame;
    SetActive(classicGameUI, true);
    SetActive(bonusGameUI, false);
    // Both bonus flags are cleared so that the next RaceStart treats the level as an ordinary one.
    RaceFlags::bonusLevelGame = false;
    RaceFlags::bonusWithOpponent = false;
    StartRoutine(PixelationAfterDelay(false));
    SetCullingMask(withoutBot);
    // A search or countdown still running belongs to the race being left: it must not reveal the
    // opponent or release the cars over the menu.
    StopRoutine(searchRoutine_);
    StopRoutine(countdownRoutine_);
    if (search) search->alpha = 0;
    SetActive(searchBotLabel, false);
    // The opponent's look is refreshed in the menu while the culling mask set above keeps it out
    // of view.
    if (RaceFlags::IsOpponentLevel(level)) ApplyBotSkins();
    SetActive(controllerRightLeft, false);
    SetActive(controllerUpDown, true);
    ShowMenus(true, false, false, false);
    if (sceneLoader) sceneLoader->LoadNextScene();
    else Log::Error("Component 'ScenesLoader' is null");
    StartRoutine(ResetCameraAndVehicles());
    if (lgProgress) lgProgress->UpdateLevelProgress();
    if (offerButton) offerButton->UpdateProgress();
    RevealMenuFeatures();
    TakeBackTestDriveCar();
    RefreshUpgradeButtons();
    if (EngineBurn* burn = BurnEngine()) burn->Stop();
}

// Opens menu features as the player's level grows. Each step stores its own setting when it fires,
// so it does not repeat on later returns to the menu.
void GameController::RevealMenuFeatures() {
    const int32_t level = GlobalVariables::levelOfGame;
    if (level > 1) {
        if (firstGame) {
            SettingsStore::SetInt("FirstGame", 1);
            firstGame = false;
            for (GameObject* o : others) SetActive(o, true);
        }
        const int hongqi = SettingsStore::GetInt("FirstShowHougqiEvent");
        // The stored value is a stage: 1 after the first showing and 2 after the later reminder,
        // so either one blocks a first showing.
        if (level > 2 && hongqi != 1 && hongqi != 2) {
            SettingsStore::SetInt("FirstShowHougqiEvent", 1);
            if (offerButton) offerButton->gameObject()->SetActive(true);
            if (hongqiWindow) hongqiWindow->Opened();
        }
    }
    // The reminder comes once, above level 30, and only while the car is not yet collected. The
    // stage moves to 2 even if the window stays closed.
    if (level > 30 && SettingsStore::GetInt("FirstShowHougqiEvent") == 1 &&
        SettingsStore::GetInt("CollectionGetCarHongqi") == 0) {
        SettingsStore::SetInt("FirstShowHougqiEvent", 2);
        if (offerButton && !offerButton->access && hongqiWindow) hongqiWindow->Opened();
    }
    if (level > 3 && SettingsStore::GetInt("FirstShowCollection") != 1) {
        // Stored before the boxes are added, so they are given once and not on each return to the
        // menu.
        SettingsStore::SetInt("FirstShowCollection", 1);
        SetActive(collectionButton, true);
        if (collectionWindow) {
            collectionWindow->AddBoxes(CollectionWindow::kFirstBoxes);
            collectionWindow->Opened();
        } else {
            Log::Error("Component 'CollectionWindow' is null");
        }
    }
    if ((level == 6 || level == 7) && SettingsStore::GetInt("FirstShowBonus") != 1) {
        SettingsStore::SetInt("FirstShowBonus", 1);
        SettingsStore::SetInt("IndexOfflineReward", 1);
        if (offlineRewardSystem) offlineRewardSystem->SetFirstBonus();
        SetActive(offlineRewardButton, true);
    }
}

// Sets up the screen for a bonus race and starts loading its scene; the race itself begins later,
// when Update sees startLevel.
void GameController::LoadBonusLevel(std::string nameBonus) {
    // Kept in a member because RaceStart compares it again to decide whether to show the drag
    // racing controls.
    bonusLevelName = std::move(nameBonus);
    // Cleared first, so an Arcade bonus after a DragRacing one does not inherit the opponent.
    RaceFlags::bonusWithOpponent = false;
    SetActive(buttonPlay, true);
    SetActive(typeBonusDragRacing, false);
    if (bonusLevelName == "Arcade") {
        SetActive(classicGameUI, true);
        SetActive(bonusGameUI, false);
        StartRoutine(PixelationAfterDelay(true));
    } else if (bonusLevelName == "DragRacing") {
        SetActive(classicGameUI, false);
        SetActive(bonusGameUI, true);
        ApplyBotSkins();
        RaceFlags::bonusWithOpponent = true;
    }
    SetActive(buttonRestart, false);
    SetActive(buttorRestore, true);
    if (levelInGame) levelInGame->SetBonus();
    // The opponent stays hidden until SearchBotRoutine switches the mask.
    SetCullingMask(withoutBot);
    ShowMenus(false, true, false, false);
    if (bonusSceneLoader) bonusSceneLoader->LoadBonusScene(bonusLevelName);
    else Log::Error("Component 'BonusSceneLoader' is null");
    StartRoutine(ResetCameraAndVehicles());
    if (lgProgress) lgProgress->UpdateLevelProgress();
    RefreshUpgradeButtons();
    // Stays set through the race and its finish window, as RaceStart and RaceEnd both branch on
    // it; GoToMenu clears it.
    RaceFlags::bonusLevelGame = true;
}

void GameController::PlayerSetNeutralOff() {
    if (playerController) playerController->NeutralOff();
}

// The ad delay counts from this call, not from the start of the race.
void GameController::DeleyAudioAdsIsOff() { StartRoutine(AudioAdsAfterDelay()); }

// An earlier search or countdown is stopped first; left running, it could reveal the opponent or
// release the cars in the middle of the new search.
void GameController::SearchBot(float timerSearch) {
    StopRoutine(searchRoutine_);
    StopRoutine(countdownRoutine_);
    searchRoutine_ = StartRoutine(SearchBotRoutine(timerSearch));
}

void GameController::PlaySearchTimer() {
    StopRoutine(countdownRoutine_);
    // The handle is kept so that GoToMenu and a new search can stop the countdown separately from
    // the search.
    countdownRoutine_ = StartRoutine(PlaySearchTimerRoutine());
}

Routine GameController::SearchBotRoutine(float timerSearch) {
    if (search) search->alpha = 1;
    if (searchTimeCounter) searchTimeCounter->SetText("");
    SetActive(searchBotLabel, true);
    co_await Wait::Seconds{timerSearch};
    // The opponent becomes visible only when the search is over, just before the countdown begins.
    SetCullingMask(withBot);
    SetActive(searchBotLabel, false);
    PlaySearchTimer();
}

// Shows each step's text for its own time, so the cars wait for the sum of all steps. A missing
// text object changes nothing but the display.
Routine GameController::PlaySearchTimerRoutine() {
    for (const CountdownStep& step : kCountdown) {
        if (searchTimeCounter) {
            searchTimeCounter->SetText(step.text);
            searchTimeCounter->fontSize = step.fontSize;
        }
        co_await Wait::Seconds{step.seconds};
    }
    if (search) search->alpha = 0;
    // Both cars are released in the same frame, after the last step, so neither gets a head start.
    if (playerController) playerController->NeutralOff();
    if (botController) botController->NeutralOff();
}

// Waits as long as ResetCameraAndVehicles does, so the camera effect changes together with the
// reset and not before it.
Routine GameController::PixelationAfterDelay(bool on) {
    co_await Wait::Seconds{kResetDelay};
    if (pixelationCam) pixelationCam->pixelation = on;
}

Routine GameController::ResetCameraAndVehicles() {
    co_await Wait::Seconds{kResetDelay};
    if (finishPath) finishPath->Reset();
    if (cameraSoftMove) cameraSoftMove->PlayCameraMainMenu();
    if (playerController) playerController->ResetPosition();
    if (botController) botController->ResetPosition();
    // The reset clears what a level's set-up handed to the vehicles and the path bar. A next level
    // that woke within the delay has set them up already, so it sets them up again, now that the
    // vehicles stand at the start; one that wakes later sets them up itself. Either way the level
    // being raced next has the last word. A level still being built is not awake yet.
    auto* level = World::Current()->FindObjectOfType<LevelConnector>(true);
    if (level && level->isActiveAndEnabled()) {
        level->InitVehicles();
        level->InitPath();
    }
}

Routine GameController::AudioAdsAfterDelay() {
    co_await Wait::Seconds{kAudioAdsDelay};
    // The level is tested after the wait, so it is the current level that counts; on level 1 no ad
    // is asked for.
    if (GlobalVariables::levelOfGame > 1 && audioAds) audioAds->ShowAd();
}

Routine GameController::StartAnalytics() {
    co_await Wait::Seconds{kStartEventDelay};
    // The level number is read after the delay, so the event names whatever level is current then.
    SendDesign("level_start", "level:" + std::to_string(GlobalVariables::levelOfGame));
}

void GameController::ShowMenus(bool main, bool game, bool final, bool objects) {
    if (menuChanger) menuChanger->ChangeVisionMenus(main, game, final, objects);
    else Log::Error("Component 'MenuChanger' is null");
}

void GameController::SetCullingMask(int32_t mask) {
    if (cam) cam->cullingMask = mask;
}

void GameController::ApplyBotSkins() {
    if (BotSkin* skin = botController ? botController->gameObject()->GetComponentInChildren<BotSkin>(true) : nullptr) {
        skin->SetBodySkin();
        skin->SetWheelsSkin();
    }
}

void GameController::TakeBackOpponentCar() {
    if (CarOpponentWindow* window = finishUI ? finishUI->carOpponentWindow : nullptr) window->TakeBackOpponentCar();
    else Log::Error("Component 'CarOpponentWindow' is null");
}

void GameController::TakeBackTestDriveCar() {
    if (tryNewCar) {
        // Without the offer component the car itself cannot be returned here, so only the stored
        // flag is dealt with.
        tryNewCar->TakeBackLentCar();
    } else if (SettingsStore::GetInt(TryNewCar::kLentKey) == 1) {
        // No offer to take the car back through: the flag still goes, or every return would try.
        SettingsStore::SetInt(TryNewCar::kLentKey, 0);
        Log::Error("Component 'TryNewCar' is null");
    }
}

void GameController::RefreshUpgradeButtons() {
    if (!SCG) return;
    // Refreshes categories 0, 1 and 2 after each return to the menu or bonus load.
    for (int category = 0; category < 3; ++category) SCG->UpdateButtonUpgrade(category);
}

// The search runs on each call, so callers must handle null, which comes back for a missing or
// destroyed window as well as for one without an EngineBurn.
EngineBurn* GameController::BurnEngine() const {
    return burnEngineUI && !burnEngineUI->IsDestroyed() ? burnEngineUI->GetComponentInChildren<EngineBurn>(true) : nullptr;
}

// A pointer can be non-null while its object is already destroyed, so both are tested. Callers can
// pass optional references without checks of their own.
void GameController::SetActive(GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
}

bool GameController::CallOn(GameObject* object, std::string_view typeName, std::string_view method, const Json& args,
                            Json* result) {
    return RegisteredCall::CallIfPresent(object, typeName, method, args, "GameController", result);
}

// Finds the component of the named type below the object first, then reads the reference held in
// its registered field.
GameObject* GameController::ReferenceOf(GameObject* object, std::string_view typeName, std::string_view field) {
    return RegisteredCall::ReferenceOf(RegisteredCall::FindBelow(object, typeName), typeName, field);
}
