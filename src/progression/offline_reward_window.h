#pragma once
// The offline reward's window: nine face-down secret cards and the stage's super gift. Each free
// card (or one bought with a rewarded video while the countdown runs) plays a short roulette over
// the closed cards and turns one over; what it pays is fixed by the stage and the cards already
// opened, per the payout table. One on the main menu's canvas for the whole run, shown and hidden
// through the window queue.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

template <class T>
class Fields;
class Button;
class CanvasGroup;
class DailySecret;
class GroupProduct;
class GroupsCategory;
class Image;
class OfflineRewardSystem;
class ParticleSystem;
class ShopCustomizeGroups;
class ShowHideWindowAnimator;
class SystemWindowsManager;
class Text;

class OfflineRewardWindow : public Component {
public:
    // What one card pays: coins, or a Prize Room product of a garage category with its picture.
    enum class Picture { None, CarCVV, CarFiat, Engine, Wheel };
    struct Payout {
        int32_t coins;
        int category;  // -1 for coins; 0 body, 1 engine, 2 wheels
        int product;
        Picture picture;
    };
    // The payout by step (cards already opened in the stage, 0 to 8) and stage (1 to 3).
    static const std::array<std::array<Payout, 3>, 9> kPayouts;
    // The coin burst over a card, by grid position, in the window's local units (x, y).
    static constexpr std::array<Vector2, 9> kCoinBurstPositions = {{{-296, 230}, {0, 230}, {296, 230},
                                                                    {-296, -70}, {0, -70}, {296, -70},
                                                                    {-296, -365}, {0, -365}, {296, -365}}};
    static constexpr float kHighlightSeconds = 0.25f;
    static constexpr int kMaxDraws = 100;

    ShowHideWindowAnimator* windowsAnimator = nullptr;
    // The queue the window shows through; the scene's first when none is set.
    SystemWindowsManager* windowsManager = nullptr;
    Button* closeButton = nullptr;
    Button* getBonusButton = nullptr;
    GameObject* freeButton = nullptr;
    GameObject* videoButton = nullptr;
    Image* superGift = nullptr;
    Text* nextBonusTime = nullptr;
    ParticleSystem* particleSystemCoin = nullptr;
    // The garage's Prize Room groups and the categories that equip them: an item card is granted
    // through them, so the garage shows it owned and the car wears it.
    GroupProduct* groupProductCar = nullptr;
    GroupProduct* groupProductEngine = nullptr;
    GroupProduct* groupProductWheels = nullptr;
    GroupsCategory* groupCategoryCar = nullptr;
    GroupsCategory* groupCategoryEngine = nullptr;
    GroupsCategory* groupCategoryWheels = nullptr;
    // The garage view, whose upgrade buttons are refreshed when the window closes.
    ShopCustomizeGroups* SCG = nullptr;
    OfflineRewardSystem* offlineRewardSystem = nullptr;
    std::vector<DailySecret*> dailySecret;  // grid order, row by row
    // Pictures: sprite names.
    std::string car_CVV_Image;
    std::string car_Fiat_Image;
    std::string engine_Image;
    std::string wheel_Image;
    std::vector<DailySecret*> lockedSecret;
    bool accessClick = false;
    bool freeOrReward = false;
    CanvasGroup* cg = nullptr;
    int32_t previousCell = 0;

    static void Describe(Fields<OfflineRewardWindow>& f);

    void Start() override;

    void Opened();
    void Closed();
    void UnlockButton();
    void LockButton();
    void PressGetBonusButton();
    void SetLaterTime(const std::string& text);
    void RewardedComplete();
    void RewardedFailed();

    // The payout of a card opened at `step` in `stage`; stage and step are held to the table.
    static const Payout& PayoutFor(int stage, int step);
    const std::string& PictureFor(Picture picture) const;
    // The super gift of a stage: the CVV body, the Fiat body, the engine.
    const std::string& SuperGiftFor(int stage) const;

private:
    void ShowCardsOfStage();
    // Unlocks Prize Room `product` of `category` (0 body, 1 engine, 2 wheels) and equips it.
    void GrantPrizeRoomProduct(int category, int product);
    void SetControl(bool on);
    void StartOpening();
    // A random index into lockedSecret, drawn again while it equals previousCell (at most 100 draws).
    int ChooseCell() const;
    // Opens `card` with the payout of the current stage and step, records it and moves the step on.
    Payout OpenCard(DailySecret* card);
    Routine StartRoulette();
    Routine StartRouletteOne();
    Routine PayAndFinish(DailySecret* card, Payout payout, float burstDepth);
};
