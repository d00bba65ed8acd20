#pragma once
// The bonus-level offer: after some won levels it shows which bonus level comes next (the arcade
// run or the drag race, in turn) and plays it for a rewarded video, or lets the player skip. One on
// the finish screen of the main scene for the whole run; the finish screen shows it, and the race
// controller listens to it to load the bonus level or return to the menu.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class Button;
class Transform;

class LevelBonus : public Component {
public:
    Button* buttonBonus = nullptr;
    Button* buttonNoThanks = nullptr;
    Transform* windowsTransform = nullptr;
    Curve windowsBlow;
    GameObject* image_Arcade = nullptr;
    GameObject* image_DragRacing = nullptr;
    bool init = false;
    bool rewardedIsProcess = false;
    bool rewardIsCollected = false;
    float timerWindows = 0;

    // The bonus level on offer: 0 the arcade run, 1 the drag race.
    static constexpr const char* kVariantKey = "BonusVariant";
    static constexpr const char* kArcade = "Arcade";
    static constexpr const char* kDragRacing = "DragRacing";
    static constexpr float kSkipDelay = 3;

    // The race controller turns the next race into this bonus level / returns to the menu.
    Signal<std::string> bonusLevelRequested;
    Signal<> menuRequested;

    static void Describe(Fields<LevelBonus>& f);

    void Init();
    virtual void ShowGift();  // virtual: the finish screen's tests stand in for it
    void GetAndPlay();
    void GoToMenu();
    void RewardedComplete();
    void RewardedFailed();

private:
    Routine PopIn();
    Routine SkipDelay();

    bool bound_ = false;
    RoutineId popRoutine_;
    RoutineId skipRoutine_;
};
