#pragma once

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class ButtonUpgradeParameters;
class GroupButton;
class GroupGetRandomProduct;
class GroupsCategory;

// One product group of a garage category (basic, premium or prize room): its product buttons, the
// locked list and the group's upgrade button, and the game's door for unlocking and revoking a
// product. A child of its category's strip, set up by the category when the garage view starts.
class GroupProduct : public Component {
public:
    int categoryy = 0;
    int groupp = 0;
    std::vector<GroupButton*> groupButton;
    bool productsOutOfStock = false;
    ButtonUpgradeParameters* buttonUpgradeParameter = nullptr;
    GroupGetRandomProduct* randomProduct = nullptr;
    int buttonCount = 0;
    std::vector<GroupButton*> lockedProductID;
    bool init = false;

    static void Describe(Fields<GroupProduct>& f);

    void Initialization(GroupsCategory* gc, int groupID, int categoryID);

    // virtual: the car offers' tests stand in for it.
    virtual void SetOpenedProduct(int openedProductID);
    // virtual: the race controller's tests stand in for it.
    virtual void RevokeOpenedProduct(int revokeProductID);
    // Unlocks the product in the catalogue and stores its group, without touching its face: a
    // purchase stores what it bought in the frame it is paid for.
    void StoreOpenedProduct(int openedProductID);

    bool UnreceivedProduct() const { return !lockedProductID.empty(); }
    int GetReceivedProductCount() const { return buttonCount - static_cast<int>(lockedProductID.size()); }

    void SetSelectProduct(int numberProduct);
    void ShowUpgradeButton(int numberProduct);
    void SetDeselectProduct(int numberProduct, bool ourGroup);
    void GetRandomProduct();

    GroupButton* ButtonAt(int productID) const;

private:
    void SetUpgradeButtonShown(bool shown);
    void RebuildLockedList();
};
