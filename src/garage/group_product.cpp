/*
 * Keeps a group's product faces, its list of locked products and the catalogue in step.
 * Initialization numbers the buttons and sorts them by what the catalogue says; after that,
 * unlocking and revoking change the state, and the category drives the selection. A product's ID
 * is its index in groupButton, which ButtonAt range-checks. The later catalogue calls go by
 * categoryy and groupp, so these must match the IDs given to Initialization.
 */
#include "garage/group_product.h"

#include <algorithm>
#include <string>

#include "garage/button_upgrade_parameters.h"
#include "garage/group_button.h"
#include "garage/group_get_random_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"

namespace {

using Shop = SettingShopCustomize;
using Access = void (*)(int);

// The catalogue's opening operations, indexed by category, then group.
constexpr Access kOpen[3][3] = {
    {&Shop::OpenedC0ProductGroup1, &Shop::OpenedC0ProductGroup2, &Shop::OpenedC0ProductGroup3},
    {&Shop::OpenedC1ProductGroup1, &Shop::OpenedC1ProductGroup2, &Shop::OpenedC1ProductGroup3},
    {&Shop::OpenedC2ProductGroup1, &Shop::OpenedC2ProductGroup2, &Shop::OpenedC2ProductGroup3},
};
// The closing operations of the body groups, by group.
constexpr Access kCloseBody[3] = {&Shop::ClosedC0ProductGroup1, &Shop::ClosedC0ProductGroup2,
                                  &Shop::ClosedC0ProductGroup3};

// Guards the indexes into the tables above, which have 3 entries a side.
bool InRange(int value) { return value >= 0 && value < 3; }

void StoreGroup(int category, int group) {
    const std::string key = Shop::GroupKey(category, group);
    Shop::SaveCGroup(key + ".P", key);
}

}  // namespace

void GroupProduct::Describe(Fields<GroupProduct>& f) {
    f("categoryy", &GroupProduct::categoryy);
    f("groupp", &GroupProduct::groupp);
    f("groupButton", &GroupProduct::groupButton);
    f("productsOutOfStock", &GroupProduct::productsOutOfStock);
    f("buttonUpgradeParameter", &GroupProduct::buttonUpgradeParameter);
    f("randomProduct", &GroupProduct::randomProduct);
    f("buttonCount", &GroupProduct::buttonCount);
    f("lockedProductID", &GroupProduct::lockedProductID);
    f("init", &GroupProduct::init);
    f.Method("SetOpenedProduct", &GroupProduct::SetOpenedProduct);
    f.Method("RevokeOpenedProduct", &GroupProduct::RevokeOpenedProduct);
    f.Method("UnreceivedProduct", &GroupProduct::UnreceivedProduct);
    f.Method("GetReceivedProductCount", &GroupProduct::GetReceivedProductCount);
    f.Method("GetRandomProduct", &GroupProduct::GetRandomProduct);
}

void GroupProduct::Initialization(GroupsCategory* gc, int groupID, int categoryID) {
    groupButton.clear();
    // Children without a GroupButton are skipped and don't use up a number: with buttons at
    // children 0 and 2, the second is product 1.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (GroupButton* b = transform()->GetChild(i)->gameObject()->GetComponent<GroupButton>()) groupButton.push_back(b);
    buttonCount = static_cast<int>(groupButton.size());
    for (int i = 0; i < buttonCount; ++i) groupButton[static_cast<size_t>(i)]->Initialization(gc, this, i, groupID);
    // Hidden until the category selects a product, which it does after its groups are set up.
    SetUpgradeButtonShown(false);
    lockedProductID.clear();
    for (int i = 0; i < buttonCount; ++i) {
        // A key missing from the catalogue is only logged; its access is still asked for and the
        // loop goes on.
        const std::string key = Shop::ProductKey(categoryID, groupID, i);
        if (!Shop::productAccess.contains(key))
            Log::Error("GroupProduct-Initialization-Product key " + key + " is missing from the catalogue");
        if (Shop::IsProductOpened(key)) groupButton[static_cast<size_t>(i)]->SetOpened();
        else lockedProductID.push_back(groupButton[static_cast<size_t>(i)]);
    }
    productsOutOfStock = lockedProductID.empty();
    randomProduct = GetComponent<GroupGetRandomProduct>();
    // The back link lets the animation store and open its prize through this group.
    if (randomProduct) randomProduct->groupProduct = this;
    else Log::Error("GroupProduct-Initialization-Not attached GroupGetRandomProduct script in object");
    init = true;
}

GroupButton* GroupProduct::ButtonAt(int productID) const {
    if (productID < 0 || productID >= static_cast<int>(groupButton.size())) return nullptr;
    return groupButton[static_cast<size_t>(productID)];
}

void GroupProduct::StoreOpenedProduct(int openedProductID) {
    // Outside the tables nothing is opened or saved.
    if (!InRange(categoryy) || !InRange(groupp)) return;
    kOpen[categoryy][groupp](openedProductID);
    // The order matters: the group is saved once the catalogue has changed.
    StoreGroup(categoryy, groupp);
}

void GroupProduct::SetOpenedProduct(int openedProductID) {
    GroupButton* product = ButtonAt(openedProductID);
    if (!product) {
        Log::Error("GroupProduct-SetOpenedProduct-Product " + std::to_string(openedProductID) + " is not in the group");
        return;
    }
    product->SetOpened();
    // Erasing a product that isn't in the list does nothing, so opening one twice counts once in
    // GetReceivedProductCount: 9 buttons with 4 locked give 5, then 6, and stay at 6.
    std::erase(lockedProductID, product);
    // After a random draw this stores the prize a second time, as it was already stored when the
    // run began.
    StoreOpenedProduct(openedProductID);
}

void GroupProduct::RevokeOpenedProduct(int revokeProductID) {
    GroupButton* product = ButtonAt(revokeProductID);
    if (!product) {
        Log::Error("GroupProduct-RevokeOpenedProduct-Product " + std::to_string(revokeProductID) + " is not in the group");
        return;
    }
    product->SetClosed();
    // Only category 0 has closing operations. In the others the catalogue keeps the product, so if
    // it was open the rebuild below calls SetOpened on it again.
    if (categoryy == 0 && InRange(groupp)) {
        kCloseBody[groupp](revokeProductID);
        StoreGroup(categoryy, groupp);
    }
    RebuildLockedList();
}

// Builds the list afresh from the catalogue instead of appending, so revoking a product that is
// already locked doesn't enter it twice.
void GroupProduct::RebuildLockedList() {
    lockedProductID.clear();
    for (int i = 0; i < static_cast<int>(groupButton.size()); ++i) {
        GroupButton* b = groupButton[static_cast<size_t>(i)];
        if (!b) continue;
        if (Shop::IsProductOpened(Shop::ProductKey(categoryy, groupp, i))) b->SetOpened();
        else lockedProductID.push_back(b);
    }
}

void GroupProduct::SetUpgradeButtonShown(bool shown) {
    if (buttonUpgradeParameter) buttonUpgradeParameter->gameObject()->SetActive(shown);
}

void GroupProduct::SetSelectProduct(int numberProduct) {
    GroupButton* product = ButtonAt(numberProduct);
    if (!product) return;
    product->SetSelected();
    // Levels 0 to 8 can still be upgraded; from 9 on there is no upgrade to offer.
    if (product->GetLevelUpgradeIndex() > 8) {
        SetUpgradeButtonShown(false);
    } else {
        SetUpgradeButtonShown(true);
        if (buttonUpgradeParameter)
            buttonUpgradeParameter->SetButton(product->GetUpgradeCost(), product->GetLevelUpgradeIndex(), product);
    }
}

// Refreshes the upgrade button for a product without calling SetSelected, unlike SetSelectProduct.
void GroupProduct::ShowUpgradeButton(int numberProduct) {
    Log::Info("Set Sel - num:" + std::to_string(numberProduct) + "  group:" + std::to_string(groupp));
    GroupButton* product = ButtonAt(numberProduct);
    if (!product) return;
    if (product->GetLevelUpgradeIndex() < 9) {
        SetUpgradeButtonShown(true);
        if (buttonUpgradeParameter)
            buttonUpgradeParameter->SetButton(product->GetUpgradeCost(), product->GetLevelUpgradeIndex(), product);
    } else {
        SetUpgradeButtonShown(false);
    }
}

void GroupProduct::SetDeselectProduct(int numberProduct, bool ourGroup) {
    if (GroupButton* product = ButtonAt(numberProduct)) product->SetNotSelected();
    // ourGroup is true when the new selection uses this same upgrade button, which was shown just
    // before and must stay.
    if (!ourGroup) SetUpgradeButtonShown(false);
}

void GroupProduct::GetRandomProduct() {
    if (lockedProductID.empty()) {
        Log::Error("GroupProduct-GetRandomProduct-No locked product in the group");
        return;
    }
    if (randomProduct) randomProduct->GetRandomProduct(lockedProductID);
}
