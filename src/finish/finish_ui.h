#pragma once
// The finish screen: everything between the end of a race and the return to the menu — the reward
// game, the level-failed window with its retry, the level-complete window with the payout and the
// rewarded multiply offer, the interstitial or rating prompt, and the hand-over to the progression
// windows. One in the main scene's final menu for the whole run; the reward games, the finish
// volumes and the ad mediator reach it through its class-level requests and registered operations.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "finish/launched_car_watch.h"
#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"
#include "platform/scene/field_codec.h"

template <class T>
class Fields;
class Button;
class ButtonScalerAnimation;
class CameraSoftMove;
class CarOpponentWindow;
class CollectionWindow;
class Gift;
class InterstitialLogic;
class LevelBonus;
class MuliplierTouch;
class PlayerController;
class ParticleSystem;
class RectTransform;
class SoundSystem;
class Text;
class TouchToGo;
class TryNewCar;
class TryNewCarSaving;

class FinishUI : public Component {
public:
    PlayerController* playerController = nullptr;  // the launched car the reward games watch
    CameraSoftMove* cameraSoftMove = nullptr;
    GameObject* levelMultiplier = nullptr;
    GameObject* levelRoulette = nullptr;
    GameObject* levelComplete = nullptr;
    GameObject* levelFilled = nullptr;
    Text* title = nullptr;
    Gift* gift = nullptr;
    LevelBonus* levelBonus = nullptr;
    CarOpponentWindow* carOpponentWindow = nullptr;
    TryNewCarSaving* tryNewCarSaving = nullptr;
    GameObject* boxPrize = nullptr;
    Text* rewardCollected = nullptr;
    ParticleSystem* coinParticle = nullptr;
    Button* buttonNext = nullptr;
    Button* buttonMultiply = nullptr;
    Button* buttonNoThanks = nullptr;
    Button* buttonRetry = nullptr;
    Text* buttonNextText = nullptr;
    Text* rewardAfterMulty = nullptr;
    Text* multyplyFactor = nullptr;
    ButtonScalerAnimation* buttonScalerAnimation = nullptr;
    Curve softFollowAnimationOffset;
    CollectionWindow* collectionWindows = nullptr;
    TryNewCar* tryNewCar = nullptr;
    bool init = false;
    MuliplierTouch* multiplierTouch = nullptr;
    TouchToGo* touchToGo = nullptr;
    int32_t multyplyFactorValue = 0;
    bool rewardedIsProcess = false;
    bool rewardIsCollected = false;
    bool isBonusGame = false;
    InterstitialLogic* interstitialLogic = nullptr;
    float timerSoftSubstraction = 0;
    // The payout's picture: coin images that fly from the reward to the balance while the coins are
    // paid; each starts where it is placed in the window.
    std::vector<RectTransform*> flyingCoins;
    RectTransform* flyingCoinsTarget = nullptr;

    static int32_t coinReward;
    static bool showFinalWindow;
    static bool showFinalWindowAfterOpponentRace;
    static bool showFinalWindowSaveTestDriveCar;
    static bool showFinalWind;
    static bool returnCameraToGameplay;
    static bool setBonusLevel;
    static bool showBoxPrize;

    // The multiply offer: factor, label size, seconds it stays before the next.
    struct OfferStep {
        int32_t factor;
        float fontSize;
        float seconds;
    };
    static constexpr std::array<OfferStep, 4> kOffer = {{{5, 95, 2}, {4, 90, 1}, {3, 85, 1}, {2, 80, 0}}};
    // A stop detector's request that arrives while the reward game still charges (the car coasted to
    // rest behind the line) waits for the launched car to run and stop again, at most this long.
    static constexpr float kLaunchedCarSeconds = 12;
    static constexpr float kRestSqrSpeed = 0.5f, kMovingSqrSpeed = 2;
    static constexpr float kNoThanksDelay = 4;
    static constexpr float kPulseSeconds = 4;
    static constexpr float kRetryDelay = 2;
    static constexpr int32_t kBonusCoinsPerPickup = 30;
    // The attribution milestones of completed levels: the first is due at 10, the last at 30.
    static constexpr const char* kLevelCompleteStepKey = "LevelCompleteStepEvent";
    static constexpr int32_t kFirstMilestone = 10, kLastMilestone = 30, kMilestoneStep = 5;

    static void ResetStatics();
    // The race flow listens: back to the menu (the next level or a retry), and the menu panels to
    // show (main, race, final, scene objects).
    Signal<> menuRequested;
    Signal<bool, bool, bool, bool> menusRequested;

    static void Describe(Fields<FinishUI>& f);

    void Start() override;
    void Update() override;

    virtual void SetWindow(bool victory, bool usingRoulette);
    virtual void SetFinishBonus();
    static void SetReward(int32_t rewardForWin);
    static void ShowFinalWindow(bool returnCamera, bool isBonusLevel, bool showBox);
    void HideMultiplierWindow();
    void HideRouletteWindow();
    void ContinueAfterTestDrive();
    void ContinueAfterGetCar();
    void TapToNext();
    void MultiplyAndNext();
    void TapToRestart();
    void RewardedComplete();
    void RewardedFailed();

    // The car bonus factor of a selected body (group, product) at upgrade level L, and which entry of
    // the basic body upgrade array gives L; -1 and 0 outside the table.
    static int CarBonusArrayIndex(int group, int product);
    static float CarBonusFactor(int group, int product, int level);
    // coinReward plus the selected car's bonus, as the level-complete window adds it.
    static int32_t WithCarBonus(int32_t reward);
    // The multiply button's label for a factor and a reward.
    static std::string OfferText(const std::string& collectText, int32_t factor, int32_t reward);
    // The attribution milestone of a completed level, sent and stored when due.
    static void SendLevelCompleteMilestone(int32_t level);
    // One one-shot of the sound system by its operation name ("SoundPlayWin", "SoundPlayCollect",
    // "SoundPlayCollectReward"); shared with the reward games. Silent while the scene has none.
    static void PlaySound(void (SoundSystem::*play)());

private:
    bool RewardGameCharging() const;
    // The player's car as the launch watch reads it; false while the rig has no body.
    bool LaunchedCar(LaunchedCarWatch::Car& car) const;
    // Arms the watch when a reward game's charging ends, and ends the reward game when the watch
    // finds the launched car at rest, overturned or fallen with no window asked for.
    void WatchLaunchedCar();
    // True once a request held back for the launch may be served.
    bool LaunchedCarSettled();
    void ServeRequests();
    // The gift window's exits: the menu, or the bonus-level offer the roulette won.
    void ListenToGift();
    // The car offers report when they are done, and the flow goes on from there.
    void ListenToCarOffers();
    void OpenLevelComplete();
    void ShowOffer(const OfferStep& step, const std::string& collectText);
    void SetPulse(float amplitude);
    void HideProgressionWindows();
    void StartPayout();
    // Pays coinReward (and the box it includes) and, when asked, moves to the next level, in one
    // commit of the store.
    void PayAndAdvance(bool advanceLevel);
    bool GiftIsReady();
    static void SetActive(GameObject* object, bool active);
    static void SetActive(Component* component, bool active);

    Routine ShowRetryLater();
    Routine OfferCountdown();
    Routine NoThanksLater();
    Routine Payout();
    Routine FlyCoins(float seconds);

    bool levelCompleteOpened_ = false;
    bool payoutStarted_ = false;
    bool holdingRequest_ = false;
    bool launchedCarMoved_ = false;
    float holdingSeconds_ = 0;
    bool rewardGameCharged_ = false;
    bool rouletteCharged_ = false;
    bool launchedRoulette_ = false;
    LaunchedCarWatch launchedCarWatch_;
    RoutineId offerRoutine_;
    RoutineId noThanksRoutine_;
    RoutineId retryRoutine_;
};
