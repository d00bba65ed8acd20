#pragma once
// The race flow controller: watches the progress record's start and end flags, switches the menus,
// controls, vehicles, camera and opponent search around a race, reports it to analytics, and on the
// way back to the menu loads the next level and reveals menu features. One per main scene, for the
// whole run. The race flags it sets and reads are RaceFlags; the driver reads them under this type.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_codec.h"

template <class T>
class Fields;
class Accelerator;
class BotController;
class AcceleratorGear;
class AudioAds;
class BonusSceneLoader;
class Camera;
class CameraSoftMove;
class CanvasGroup;
class CollectionWindow;
class EngineBurn;
class FinishPath;
class FinishUI;
class GeneralButton_Offer;
class HongqiEvent;
class LevelGameProgress;
class LevelInGame;
class MenuChanger;
class OfflineRewardSystem;
class PlayerController;
class SaveCowGirl;
class ScenesLoader;
class ShopCustomizeGroups;
class Text;
class TryNewCar;

class GameController : public Component {
public:
    // References to classes the game does not build yet are object paths reached by the
    // component's registered type name (named beside each field).
    ScenesLoader* sceneLoader = nullptr;
    BonusSceneLoader* bonusSceneLoader = nullptr;
    MenuChanger* menuChanger = nullptr;
    int32_t withBot = -1;                    // culling mask with the opponent's layer
    int32_t withoutBot = -1;
    CameraSoftMove* cameraSoftMove = nullptr;
    Camera* cam = nullptr;
    LevelGameProgress* lgProgress = nullptr;
    FinishPath* finishPath = nullptr;
    GameObject* classicGameUI = nullptr;
    GameObject* bonusGameUI = nullptr;
    Camera* pixelationCam = nullptr;  // the camera whose pixelation effect the arcade level uses
    GameObject* buttonPlay = nullptr;
    LevelInGame* levelInGame = nullptr;
    GameObject* typeBonusDragRacing = nullptr;
    PlayerController* playerController = nullptr;
    BotController* botController = nullptr;  // its BotSkin on it or below
    FinishUI* finishUI = nullptr;
    Accelerator* accelerator = nullptr;
    AcceleratorGear* acceleratorGear = nullptr;
    GameObject* buttonRestart = nullptr;
    GameObject* buttorRestore = nullptr;
    SaveCowGirl* saveCowGirl = nullptr;
    OfflineRewardSystem* offlineRewardSystem = nullptr;
    GameObject* offlineRewardButton = nullptr;
    CollectionWindow* collectionWindow = nullptr;
    GameObject* collectionButton = nullptr;
    std::vector<GameObject*> others;
    GeneralButton_Offer* offerButton = nullptr;
    HongqiEvent* hongqiWindow = nullptr;
    ShopCustomizeGroups* SCG = nullptr;
    CanvasGroup* search = nullptr;
    Text* searchTimeCounter = nullptr;
    GameObject* searchBotLabel = nullptr;
    AudioAds* audioAds = nullptr;
    GameObject* burnEngineUI = nullptr;  // its EngineBurn on it or below
    GameObject* controllerUpDown = nullptr;
    GameObject* controllerRightLeft = nullptr;
    TryNewCar* tryNewCar = nullptr;
    int32_t CapFPS = 0;
    bool accessControl = false;
    bool firstGame = false;
    float timerGame = 0;
    bool PlayTimerGame = false;
    bool restartGame = false;
    std::string bonusLevelName;
    bool delayAudioAds = false;

    // The search overlay's countdown: text, font size, seconds it stays.
    struct CountdownStep {
        const char* text;
        float fontSize;
        float seconds;
    };
    static constexpr CountdownStep kCountdown[] = {{"3", 140, 0.7f}, {"2", 160, 0.7f}, {"1", 180, 0.7f}, {"走!", 200, 0.5f}};
    static constexpr float kSearchSecondsMin = 1.25f, kSearchSecondsMax = 2.5f;
    static constexpr float kResetDelay = 0.3f;  // pixelation switches and the menu reset
    static constexpr float kAudioAdsDelay = 1.5f;
    static constexpr float kStartEventDelay = 0.5f;

    static void Describe(Fields<GameController>& f);

    void Start() override;
    void Update() override;

    virtual void RestartGame();  // virtual: the restart button's tests count restarts
    void GoToMenu();
    void LoadBonusLevel(std::string nameBonus);
    void PlayerSetNeutralOff();
    void DeleyAudioAdsIsOff();
    void SearchBot(float timerSearch);
    void PlaySearchTimer();

    // The "Global" event's connection state for a reachability value.
    static const char* InternetState();

private:
    // The finish screen's requests for the menu and its panels.
    void ListenToFinishScreen();
    // The garage's equips and upgrades reach the player's car, and its purchases the coin counters.
    void ListenToGarage();
    // The test-drive offer releases the race; the bonus-level offer loads its level or leaves.
    void ListenToOffers();
    void RaceStart();
    void RaceEnd();
    void ShowMenus(bool main, bool game, bool final, bool objects);
    void SetCullingMask(int32_t mask);
    void ApplyBotSkins();
    void TakeBackOpponentCar();
    void TakeBackTestDriveCar();
    void RefreshUpgradeButtons();
    void RevealMenuFeatures();
    void SendFinishEvents();
    EngineBurn* BurnEngine() const;
    static void SetActive(GameObject* object, bool active);

    // A call into a window or garage group the game does not build yet, by its registered type
    // name on `object` (or below it): none there is a no-op with an info line.
    bool CallOn(GameObject* object, std::string_view typeName, std::string_view method, const Json& args,
                Json* result = nullptr);
    // The object a reference field of such a component points at, or null.
    GameObject* ReferenceOf(GameObject* object, std::string_view typeName, std::string_view field);

    Routine SearchBotRoutine(float timerSearch);
    Routine PlaySearchTimerRoutine();
    Routine PixelationAfterDelay(bool on);
    Routine ResetCameraAndVehicles();
    Routine AudioAdsAfterDelay();
    Routine StartAnalytics();

    RoutineId searchRoutine_;
    RoutineId countdownRoutine_;
};
