#pragma once

#include <vector>

#include "core/type_currency.h"
#include "platform/engine/component.h"
#include "platform/engine/signal.h"

template <class T>
class Fields;
class Button;
class ShopCustomizeGroups;
class Text;

// The priced button of a garage group's unlock panel: takes the price and unlocks a random locked
// product of the group on screen, each purchase moving the price one step up a fixed list. Below
// its ConditionGroup; set up with the panels.
class ConditionButton_UnlockRandomCur : public Component {
public:
    int forCategory = 0;
    int forGroup = 0;
    std::vector<int> currencyValueBuy{1500, 2000, 2500, 3000, 3500, 5000, 6000, 7000};
    Types::TypeCurrency typeCurrency = Types::TypeCurrency::soft1;
    Button* button = nullptr;
    Text* counterValue = nullptr;
    ShopCustomizeGroups* shopCustomizeGroups = nullptr;
    int currencyValue = 0;
    int unlockedItems = 0;

    // Coins are about to be spent: the coin counters stay silent for this change.
    static inline Signal<> coinsSpending;

    static void Describe(Fields<ConditionButton_UnlockRandomCur>& f);

    void Initialization(ShopCustomizeGroups* scg);
    void PressButton();

private:
    void ShowPrice();
    bool wired_ = false;
};
