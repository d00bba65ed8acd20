#pragma once
// The keep-the-car offer: after a won level raced in a test-drive car it lets the player keep the
// lent car for a rewarded video; declining takes it back. One on the finish screen of the main
// scene for the whole run; the finish screen opens it and carries its flow on when it reports done.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class Button;
class CanvasGroup;
class TryNewCar;

class TryNewCarSaving : public Component {
public:
    std::vector<GameObject*> carVariants;  // the same sixteen pictures as the test-drive offer's
    GameObject* imageCar = nullptr;
    Button* buttonSaveTestDriveCar = nullptr;
    Button* buttonNoThanksSaveTestDriveCar = nullptr;
    TryNewCar* tryNewCar = nullptr;  // its groups and category hold the lent car
    CanvasGroup* cg = nullptr;
    bool rewardedIsProcess = false;
    bool rewardIsCollected = false;
    bool init = false;

    // The finish screen goes on to the level-complete window.
    Signal<> continueRequested;

    static void Describe(Fields<TryNewCarSaving>& f);

    void Start() override;

    virtual void OpenWindow();
    void TapToSaveCar();
    void TapToSkipSaveCar();
    void RewardedSaveCarComplete();
    void RewardedFailedSaveCar();

private:
    GameObject* SkipButton() const;
    void FadeOutAndContinue();
    Routine SkipDelay();
    Routine FadeOut();

    RoutineId skipRoutine_;
    RoutineId fadeRoutine_;
};
