/*
 * Sells random products at prices that climb with the number already received. Initialization
 * takes that number from the garage and uses it as the index into `currencyValueBuy`; PressButton
 * charges the price, lets the garage hand out a product and moves the index on by one. Once the
 * index passes the end of the list, the button hides itself.
 */
#include "garage/condition_button_unlock_random_cur.h"

#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "core/global_variables.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/shop_customize_groups.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/analytics_services.h"

void ConditionButton_UnlockRandomCur::Describe(Fields<ConditionButton_UnlockRandomCur>& f) {
    f("forCategory", &ConditionButton_UnlockRandomCur::forCategory);
    f("forGroup", &ConditionButton_UnlockRandomCur::forGroup);
    f("currencyValueBuy", &ConditionButton_UnlockRandomCur::currencyValueBuy);
    f("typeCurrency", &ConditionButton_UnlockRandomCur::typeCurrency);
    f("button", &ConditionButton_UnlockRandomCur::button);
    f("counterValue", &ConditionButton_UnlockRandomCur::counterValue);
    f("shopCustomizeGroups", &ConditionButton_UnlockRandomCur::shopCustomizeGroups);
    f("currencyValue", &ConditionButton_UnlockRandomCur::currencyValue);
    f("unlockedItems", &ConditionButton_UnlockRandomCur::unlockedItems);
    f.Method("PressButton", &ConditionButton_UnlockRandomCur::PressButton);
}

void ConditionButton_UnlockRandomCur::Initialization(ShopCustomizeGroups* scg) {
    shopCustomizeGroups = scg;
    // Set-up may run again, but a second listener would charge twice for one press.
    if (button && !wired_) {
        wired_ = true;
        button->AddListener([this] { PressButton(); });
    }
    GroupsCategory* category = scg ? scg->CategoryAt(forCategory) : nullptr;
    GroupProduct* group = category ? category->GroupAt(forGroup) : nullptr;
    if (!group) {
        Log::Error("ConditionButton_UnlockRandomCur-Initialization-Group " + std::to_string(forCategory) + ":" +
                   std::to_string(forGroup) + " is not in the garage");
        // A missing group counts as nothing received, so the button shows the first price.
        unlockedItems = 0;
    } else {
        unlockedItems = group->GetReceivedProductCount();
    }
    // With the default list, three products received give index 3 and a price of 3000; eight
    // received are past the last entry, and the button goes.
    if (unlockedItems < static_cast<int>(currencyValueBuy.size())) {
        currencyValue = currencyValueBuy[static_cast<size_t>(unlockedItems)];
        ShowPrice();
    } else {
        gameObject()->SetActive(false);
    }
}

void ConditionButton_UnlockRandomCur::ShowPrice() {
    // The sprite number in the label is the numeric value of the currency type, so the order of
    // that enum must match the icons.
    if (counterValue)
        counterValue->SetText("<sprite=" + std::to_string(static_cast<int>(typeCurrency)) + "> " +
                              std::to_string(currencyValue));
}

void ConditionButton_UnlockRandomCur::PressButton() {
    GroupsCategory* shown = shopCustomizeGroups ? shopCustomizeGroups->ShownCategory() : nullptr;
    // Null when no category is shown or its active group does not exist; `canGive` is then false
    // and the press costs nothing.
    GroupProduct* group = shown ? shown->GroupAt(shown->currentActiveGroupID) : nullptr;
    // Coins are only taken for a group on screen that still has a product to give.
    const bool canGive = group && group->UnreceivedProduct();
    if (canGive && GlobalVariables::CurrencyEnough(currencyValue, typeCurrency)) {
        // The counters are warned first, then the price is taken and stored, and only then is the
        // product handed out.
        coinsSpending.Emit();
        GlobalVariables::CurrencySubstract(currencyValue, typeCurrency, false);
        GlobalVariables::SaveCurrency();
        shopCustomizeGroups->GetRandomProduct();
        // Counted here instead of asking the group again, so the next price follows directly from
        // this purchase.
        ++unlockedItems;
        // After the eighth purchase of the default list the index is 8, equal to the list's size,
        // and there is no further price to show.
        if (unlockedItems >= 0 && unlockedItems < static_cast<int>(currencyValueBuy.size())) {
            currencyValue = currencyValueBuy[static_cast<size_t>(unlockedItems)];
            ShowPrice();
            AnalyticsServices::Instance().SendSimpleParameterEvent("AddFeatures", "NewSkin", unlockedItems);
            if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
        } else {
            gameObject()->SetActive(false);
        }
    } else {
        // A refused press still gets its haptic, and the click below sounds for either outcome.
        if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
    }
    if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayClick();
}
