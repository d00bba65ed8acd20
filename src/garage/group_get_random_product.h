#pragma once

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class GroupButton;
class GroupProduct;

// The random unlock of a garage group: the highlight hops over the locked products for three
// seconds, with all interface input blocked, and comes to rest on the product that is unlocked.
// On each group's object beside its GroupProduct; linked by the group at set-up.
class GroupGetRandomProduct : public Component {
public:
    GroupProduct* groupProduct = nullptr;
    bool playRandomAnimation = false;
    float timerRandomAnimation = 0;
    float maxTimerRandomAnimation = 3;
    float stepChangeEffect = 0;
    int stepNumber = 0;
    int randomProductNow = 0;
    int randomProductPrevious = 0;
    std::vector<GroupButton*> lockedProducts;
    // The product the running animation unlocks: drawn and stored when it starts.
    GroupButton* wonProduct = nullptr;

    static void Describe(Fields<GroupGetRandomProduct>& f);

    void GetRandomProduct(const std::vector<GroupButton*>& lockedProductID);

    void Update() override;

private:
    int DrawOtherThan(int position) const;
    GroupButton* At(int position) const;
    bool inputLocked_ = false;
};
