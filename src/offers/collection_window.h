#pragma once
// The collection of 26 parts that make the prize car: boxes won after races are opened here one at a
// time, each adding the next part to the car's picture and 1/26 to the bar; with all 26 the player
// takes the car (a Prize Room body and wheels). Out of boxes, one box is offered for a rewarded
// video. On the main menu's collection window for the whole run; the race flow, the finish screen
// and the ad mediator call it.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class Animation;
class Button;
class GroupProduct;
class GroupsCategory;
class Image;
class ParticleSystem;
class ShowHideWindowAnimator;
class Text;

class CollectionWindow : public Component {
public:
    ShowHideWindowAnimator* windowsAnimator = nullptr;
    Button* closeButton = nullptr;
    Button* openBoxButton = nullptr;
    Button* getCarButton = nullptr;
    Button* openBoxButtonForReward = nullptr;
    GameObject* openBoxButtonLocked = nullptr;
    GameObject* completeObj = nullptr;
    Image* collectionImage = nullptr;
    // The picture after k parts is entry k - 1 (sprite names).
    std::vector<std::string> collectionParts;
    Image* partImage = nullptr;
    // Part k (0-based) as it comes out of its box (sprite names).
    std::vector<std::string> collectionMiniPart;
    Text* boxesCounter = nullptr;
    Image* progressBarFill = nullptr;
    Text* progresBarValue = nullptr;
    GameObject* progress = nullptr;
    Animation* boxesAnimation = nullptr;
    Animation* partAnimation = nullptr;
    ParticleSystem* effectParticleSystem = nullptr;
    GameObject* boxClosed = nullptr;
    GameObject* boxOpened = nullptr;
    GameObject* notification = nullptr;
    Text* notifCounter = nullptr;
    GroupProduct* groupProductCar = nullptr;
    GroupProduct* groupProductWheels = nullptr;
    GroupsCategory* groupCategoryCar = nullptr;
    GroupsCategory* groupCategoryWheels = nullptr;
    int collectionCurrentPart = 0;
    int collectionBoxesCount = 0;
    float timerAddProgress = 0;
    float currentProgress = 0;
    bool isPressed = false;

    static constexpr int kParts = 26;
    static constexpr float kPartPercent = 3.8462f;
    // The boxes the collection's first showing gives.
    static constexpr int kFirstBoxes = 3;
    static constexpr const char* kPartKey = "CollectionCurrentPart";
    static constexpr const char* kBoxesKey = "CollectionBoxesCount";
    static constexpr const char* kGetCarKey = "CollectionGetCar";
    static constexpr const char* kRewardKey = "CollectionRewardPossibility";
    static constexpr const char* kGuardKey = "CollectionMegaTruck";
    // The race flow's one-shot key of the collection's first showing.
    static constexpr const char* kFirstShowKey = "FirstShowCollection";
    // The prize: Prize Room body 2 and Prize Room wheels 1.
    static constexpr int kPrizeGroup = 2, kPrizeCar = 2, kPrizeWheels = 1;

    static void Describe(Fields<CollectionWindow>& f);

    void Start() override;

    void Opened();
    void Closed();
    bool IsOpen() const { return open_; }
    void AddBoxes(int count);
    void PressOpenBoxButton();
    void PressOpenBoxButtonForReward();
    void RewardedComplete();
    void RewardedFailed();
    void PressGetCarButton();
    void SetProgress(float value);
    void SetPart();
    void SetMiniPart();
    void SetBoxes();
    void ChangeButton();
    static void AddRewardPossibility();
    static void SubstractRewardPossibility();
    static bool IsRewardPossibility();

    // Writes the collection's keys when they are missing; true when it wrote them. At launch
    // (`atLaunch`), a store from before the window existed may have shown the collection already
    // ("FirstShowCollection" is 1 without the keys): it gets the first boxes that showing would have
    // given, once, since the guard key is written with them.
    static bool CreateKeys(bool atLaunch);

private:
    void ShowOpening();
    static void SetActive(GameObject* object, bool active);
    static void SetActive(Component* component, bool active);
    void PlaySounds();

    Routine Opening();
    Routine AddProgress();

    bool open_ = false;
    bool started_ = false;
};
