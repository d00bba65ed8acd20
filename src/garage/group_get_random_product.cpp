/*
 * Runs a group's random unlock in two parts: the prize is drawn and stored at the start, and a
 * highlight then hops over the locked products until the timer runs out. GetRandomProduct begins
 * the run and Update carries it on frame by frame, both working on a copy of the group's locked
 * list. At the end Update calls SetOpenedProduct, which changes the product's face and takes it
 * off the group's own list.
 */
#include "garage/group_get_random_product.h"

#include "garage/group_button.h"
#include "garage/group_product.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "ui/global_locked_input.h"

void GroupGetRandomProduct::Describe(Fields<GroupGetRandomProduct>& f) {
    f("groupProduct", &GroupGetRandomProduct::groupProduct);
    f("playRandomAnimation", &GroupGetRandomProduct::playRandomAnimation);
    f("timerRandomAnimation", &GroupGetRandomProduct::timerRandomAnimation);
    f("maxTimerRandomAnimation", &GroupGetRandomProduct::maxTimerRandomAnimation);
    f("stepChangeEffect", &GroupGetRandomProduct::stepChangeEffect);
    f("stepNumber", &GroupGetRandomProduct::stepNumber);
    f("randomProductNow", &GroupGetRandomProduct::randomProductNow);
    f("randomProductPrevious", &GroupGetRandomProduct::randomProductPrevious);
    f("lockedProducts", &GroupGetRandomProduct::lockedProducts);
    f("wonProduct", &GroupGetRandomProduct::wonProduct);
}

void GroupGetRandomProduct::GetRandomProduct(const std::vector<GroupButton*>& lockedProductID) {
    // An empty list leaves nothing to draw, and a request during a run is dropped so that it can't
    // replace the prize already stored.
    if (lockedProductID.empty() || playRandomAnimation) return;
    GlobalLockedInput::DisabledInterfaceInputSystem();
    inputLocked_ = true;
    lockedProducts = lockedProductID;
    timerRandomAnimation = 0;
    playRandomAnimation = true;
    // Ten steps fill the run: with 3 seconds, one every 0.3.
    stepChangeEffect = maxTimerRandomAnimation / 10;
    stepNumber = 0;
    randomProductNow = randomProductPrevious = Random::Range(0, static_cast<int>(lockedProducts.size()));
    // The prize is drawn and stored now, in the frame that pays for it, so that no stop of the
    // game during the animation can take the coins without the product.
    wonProduct = lockedProducts[static_cast<size_t>(Random::Range(0, static_cast<int>(lockedProducts.size())))];
    if (groupProduct) groupProduct->StoreOpenedProduct(wonProduct->productID);
}

int GroupGetRandomProduct::DrawOtherThan(int position) const {
    const int count = static_cast<int>(lockedProducts.size());
    // A single locked product has no other, so it is lit again.
    if (count <= 1) return 0;
    if (position < 0 || position >= count) return Random::Range(0, count);
    // Uniform over the others: draw among count - 1 and step over the excluded one.
    const int drawn = Random::Range(0, count - 1);
    // With 4 products and position 1, the draws 0, 1 and 2 become 0, 2 and 3.
    return drawn >= position ? drawn + 1 : drawn;
}

GroupButton* GroupGetRandomProduct::At(int position) const {
    return position >= 0 && position < static_cast<int>(lockedProducts.size()) ? lockedProducts[static_cast<size_t>(position)]
                                                                              : nullptr;
}

void GroupGetRandomProduct::Update() {
    if (!playRandomAnimation) return;
    timerRandomAnimation += Time::deltaTime;
    // Positions come from the locked list this animation started with; one set from outside
    // (the driver) that points nowhere highlights nothing.
    if (timerRandomAnimation >= stepChangeEffect * static_cast<float>(stepNumber) && !lockedProducts.empty()) {
        // At most one hop per frame. The thresholds are multiples of the step counted from the
        // start, so a late frame doesn't shift the later hops.
        ++stepNumber;
        if (GroupButton* previous = At(randomProductPrevious)) previous->SetNotEffect();
        if (GroupButton* now = At(randomProductNow)) now->SetEffect();
        randomProductPrevious = randomProductNow;
        randomProductNow = DrawOtherThan(randomProductPrevious);
    }
    if (timerRandomAnimation >= maxTimerRandomAnimation || lockedProducts.empty()) {
        // randomProductPrevious is the lit product here, since a hop ends by moving the new
        // position into it.
        if (GroupButton* previous = At(randomProductPrevious)) previous->SetNotEffect();
        playRandomAnimation = false;
        if (groupProduct && wonProduct) groupProduct->SetOpenedProduct(wonProduct->productID);
        wonProduct = nullptr;
        // Gives input back only if GetRandomProduct took it, as playRandomAnimation can also be
        // set from outside.
        if (inputLocked_) GlobalLockedInput::EnabledInterfaceInputSystem();
        inputLocked_ = false;
    }
}
