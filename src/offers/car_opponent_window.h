#pragma once
// The opponent-car window of the first opponent race (level 5): after a lost race it lends the
// opponent's car for the retry, after a won race it gives it, each for a rewarded video. One on the
// finish screen of the main scene for the whole run; the finish screen opens it and carries its
// flow on when it reports done, and the race controller takes a lent car back through its groups.

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class Button;
class CanvasGroup;
class GroupProduct;
class GroupsCategory;

class CarOpponentWindow : public Component {
public:
    GameObject* textLevelFailed = nullptr;
    GameObject* textYouWin = nullptr;
    GameObject* textSpecialOffer = nullptr;
    GameObject* textTakeTestDrive = nullptr;
    GameObject* textSuperPrize = nullptr;
    Button* buttonClaimTestDrive = nullptr;
    Button* buttonClaimPrize = nullptr;
    Button* buttonNoThanksTestDrive = nullptr;
    Button* buttonNoThanksPrize = nullptr;
    Curve windowsBlow;  // configured, not read
    GroupProduct* groupProductCar = nullptr;  // the prize-room bodies
    GroupsCategory* groupCategoryCar = nullptr;
    CanvasGroup* cg = nullptr;
    bool rewardedIsProcess = false;
    bool rewardIsCollected = false;
    bool init = false;

    // The opponent's car: product 4 of the prize-room bodies; the window belongs to level 5.
    static constexpr int kOpponentCarGroup = 2, kOpponentCarProduct = 4;
    static constexpr int kLevel = 5;
    static constexpr const char* kTestDriveKey = "TestDrive";  // 1 lent, 2 won

    // The finish screen goes on: to the level-failed window with its retry / to the level-complete
    // window.
    Signal<> testDriveDone;
    Signal<> getCarDone;

    static void Describe(Fields<CarOpponentWindow>& f);

    void Start() override;

    virtual void OpenWindow(bool levelIsWin);
    void TapToTestDrive();
    void TapToGetCar();
    void TapToSkipTestDrive();
    void TapToSkipPrize();
    void RewardedTestDriveComplete();
    void RewardedGetCarComplete();
    void RewardedFailedTestDrive();
    void RewardedFailedPrize();

    // Takes the lent opponent's car back and equips the first basic body.
    void TakeBackOpponentCar();

private:
    void RequestVideo(const char* key);
    void GiveOpponentCar();
    void RewardedFailed(Button* skip);
    void FadeOut();
    Routine SkipDelay();
    Routine FadeOutRoutine();

    bool levelIsWin_ = false;
    RoutineId skipRoutine_;
    RoutineId fadeRoutine_;
};
