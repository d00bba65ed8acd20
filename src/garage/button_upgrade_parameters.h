#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class Button;
class GameObject;
class GroupButton;
class ShopCustomizeGroups;
class Text;

// The upgrade button of one garage category: raises the selected product's level by one, for coins
// or for a rewarded video, and shows MAX at the top level. On the garage window, one per category;
// the category re-arms it whenever the shown product changes, and the ad mediator reaches its
// rewarded outcomes by its placement key.
class ButtonUpgradeParameters : public Component {
public:
    int forCategory = 0;
    int forGroup = 0;
    std::string forRewarded = "Upgrade-CarG0";
    ShopCustomizeGroups* SCG = nullptr;
    GameObject* byCoins = nullptr;
    GameObject* byFree = nullptr;
    GameObject* byMax = nullptr;
    Text* coinsCost = nullptr;
    Button* button = nullptr;
    bool isRewarded = false;
    int currencyValue = 0;
    GroupButton* groupButton = nullptr;
    bool init = false;
    bool isMax = false;

    // Coins are about to be spent: the coin counters stay silent for this change.
    static inline Signal<> coinsSpending;

    static void Describe(Fields<ButtonUpgradeParameters>& f);

    void Start() override;

    void Initialization(int forCategory, int forGroup);
    void SetButton(int costUpgrade, int indexUpgrade, GroupButton* gb);
    void SetMAX();
    void SetInit();
    void PressButton();
    void SendAnalytics();
    void RewardedComplete();
    void RewardedFailed();

private:
    void RefreshCategories();
    bool subscribed_ = false;
};
