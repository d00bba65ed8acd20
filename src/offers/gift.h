#pragma once
// The gift window after a won level: a bar that fills by 20 points per win towards one of ten
// premium garage products, claimed for a rewarded video or skipped back into the cycle. On the
// finish screen's final menu for the whole run; the finish screen opens it and the ad mediator
// routes the "Gift" video here. Leaving it goes back to the menu, or on to the bonus-level offer,
// through its signals: the race flow and the offer sit above this folder.

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class Button;
class GroupProduct;
class GroupsCategory;
class Image;
class Text;

class Gift : public Component {
public:
    Image* giftImage = nullptr;
    Button* buttonContinue = nullptr;
    Button* buttonNoThanks = nullptr;
    Button* buttonClaim = nullptr;
    Image* progressBarFill = nullptr;
    Text* progresBarValue = nullptr;
    GameObject* progress = nullptr;
    GameObject* giftCollected = nullptr;
    GameObject* windowsTransform = nullptr;
    Curve windowsBlow = Curve::Constant(0, 1, 1);
    // Picture (a sprite name) and on-screen size of gifts 0 ... 9.
    std::string imageGift1, imageGift2, imageGift3, imageGift4, imageGift5, imageGift6, imageGift7, imageGift8,
        imageGift9, imageGift10;
    Vector2 sizeDeltaGift1{300, 300}, sizeDeltaGift2{300, 300}, sizeDeltaGift3{300, 300}, sizeDeltaGift4{300, 300},
        sizeDeltaGift5{300, 300}, sizeDeltaGift6{300, 300}, sizeDeltaGift7{300, 300}, sizeDeltaGift8{300, 300},
        sizeDeltaGift9{300, 300}, sizeDeltaGift10{300, 300};
    GroupProduct* groupProductCar = nullptr;
    GroupProduct* groupProductEngine = nullptr;
    GroupProduct* groupProductWheels = nullptr;
    GroupsCategory* groupCategoryCar = nullptr;
    GroupsCategory* groupCategoryEngine = nullptr;
    GroupsCategory* groupCategoryWheels = nullptr;
    int curreinGiftID = 0;
    int currentProgress = 0;
    bool giftIsReady = false;
    std::array<bool, 10> accessGift{};
    bool init = false;
    bool rewardedIsProcess = false;
    bool rewardIsCollected = false;
    bool bonusLevel = false;
    float timerWindows = 0;
    float timerAdd = 0;
    // Leaving moves the level counter on; false when the finish screen has already, with the
    // coins it paid, so that a game ended in this window cannot pay the same level twice.
    bool advanceLevel = true;

    static constexpr int kGiftCount = 10;
    static constexpr int kPointsPerWin = 20;
    static constexpr int kFull = 100;
    static constexpr float kNoThanksDelay = 3;
    static constexpr const char* kGiftKey = "GameGIFT";
    static constexpr const char* kProgressKey = "GameGIFTProgress";
    static constexpr const char* kStatusKey = "GameGIFTStatus";

    // One gift: the garage category (0 body, 1 engine, 2 wheels) and the product of its Premium group.
    struct Prize {
        int category;
        int product;
    };
    static constexpr std::array<Prize, kGiftCount> kPrizes = {
        {{0, 1}, {2, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 1}, {0, 0}, {1, 2}, {0, 3}, {1, 3}}};

    // Leaving for the menu (the level has been advanced) / for the bonus-level offer.
    Signal<> menuRequested;
    Signal<> bonusOfferRequested;

    static void Describe(Fields<Gift>& f);

    void Init();
    void GiftIsReady();
    void ShowGift(bool continueBonusLevel);
    void CheckPrize();
    void TapToNext();
    void GetAndNext();
    void RewardedComplete();
    void RewardedFailed();
    void SetNewGiftID();

    // The ten collected flags as stored: "1"/"0" joined by ":".
    std::string StatusText() const;

private:
    void SetProgressShown(float value);
    void SetImage();
    void Grant(const Prize& prize);
    static void SetActive(GameObject* object, bool active);
    static void SetActive(Component* component, bool active);

    Routine AddProgress();
    Routine NoThanksLater();
    Routine PopIn();

    RoutineId progressRoutine_;
    RoutineId noThanksRoutine_;
    RoutineId popInRoutine_;
};
