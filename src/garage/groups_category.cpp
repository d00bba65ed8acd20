/*
 * Runs one category's strip of product groups and keeps two states apart: the group on screen and
 * the selected product. Initialization collects the groups and restores the stored selection;
 * StartForWork puts the first group in place. Update works as a small state machine: an arrow
 * press runs ButtonScroll, a swipe runs Drag, then Release and Snap, and both ways end in
 * ApplyGroupChange, which moves groupActiveID and refreshes the neighbours through
 * SetScrollingGroup. ChangeSelectedProduct writes a new selection to the globals and the settings
 * store, then updates the info panel.
 */
#include "garage/groups_category.h"

#include <string>

#include "core/global_variables.h"
#include "garage/button_upgrade_parameters.h"
#include "garage/group_button.h"
#include "garage/group_product.h"
#include "garage/shop_customize_groups.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "ui/screen_button_info.h"
#include "ui/screen_tools.h"

namespace {

// A flick faster than this, in interface units in the last drag frame, changes the group.
constexpr float kFlickSpeed = 25;

// The selection fields and their stored keys, by category: product field, group field, product key,
// group key.
struct SelectionSlot {
    int32_t* product;
    int32_t* group;
    const char* productKey;
    const char* groupKey;
};
const SelectionSlot kSelection[3] = {
    {&GlobalVariables::currentSkinCar, &GlobalVariables::currentSkinGroupCar, "CurrentSkinCar", "CurrentSkinGroupCar"},
    {&GlobalVariables::currentSkinEngine, &GlobalVariables::currentSkinGroupEngine, "CurrentSkinEngine",
     "CurrentSkinGroupEngine"},
    {&GlobalVariables::currentSkinWheels, &GlobalVariables::currentSkinGroupWheels, "CurrentSkinWheels",
     "CurrentSkinGroupWheels"},
};

const SelectionSlot* SelectionOf(int category) { return category >= 0 && category < 3 ? &kSelection[category] : nullptr; }

}  // namespace

void GroupsCategory::Describe(Fields<GroupsCategory>& f) {
    f("IDskinCategory", &GroupsCategory::IDskinCategory);
    f("groupProductSpacing", &GroupsCategory::groupProductSpacing);
    f("groupProduct", &GroupsCategory::groupProduct);
    f("groupCount", &GroupsCategory::groupCount);
    f("accessControl", &GroupsCategory::accessControl);
    f("currentActiveGroupID", &GroupsCategory::currentActiveGroupID);
    f("screenButtonInfo", &GroupsCategory::screenButtonInfo);
    f("buttonUpgradeParameters", &GroupsCategory::buttonUpgradeParameters);
    f("dotWidth", &GroupsCategory::dotWidth);
    f("startSwipe", &GroupsCategory::startSwipe);
    f("afterSwipe", &GroupsCategory::afterSwipe);
    f("startFingerPosition", &GroupsCategory::startFingerPosition);
    f("currentFingerPosition", &GroupsCategory::currentFingerPosition);
    f("distance", &GroupsCategory::distance);
    f("previousDistance", &GroupsCategory::previousDistance);
    f("currentCalculateDistance", &GroupsCategory::currentCalculateDistance);
    f("clampedDistance", &GroupsCategory::clampedDistance);
    f("preFrameDistance", &GroupsCategory::preFrameDistance);
    f("deltaSwipe", &GroupsCategory::deltaSwipe);
    f("maxPointDistance", &GroupsCategory::maxPointDistance);
    f("maxOffsetGroup", &GroupsCategory::maxOffsetGroup);
    f("timerScrollMultiply", &GroupsCategory::timerScrollMultiply);
    f("deltaTimeScroll", &GroupsCategory::deltaTimeScroll);
    f("currentPositionActiveGroup", &GroupsCategory::currentPositionActiveGroup);
    f("currentPositionPreviousGroup", &GroupsCategory::currentPositionPreviousGroup);
    f("currentPositionNextGroup", &GroupsCategory::currentPositionNextGroup);
    f("groupActive", &GroupsCategory::groupActive);
    f("groupNext", &GroupsCategory::groupNext);
    f("groupPrevious", &GroupsCategory::groupPrevious);
    f("changeGroupScrolling", &GroupsCategory::changeGroupScrolling);
    f("groupActiveID", &GroupsCategory::groupActiveID);
    f("pressNextGroup", &GroupsCategory::pressNextGroup);
    f("pressPreviousGroup", &GroupsCategory::pressPreviousGroup);
    f("pressButtonChangeGroup", &GroupsCategory::pressButtonChangeGroup);
    f("shopCustomizeGroups", &GroupsCategory::shopCustomizeGroups);
    f("currentSelectedGroupID", &GroupsCategory::currentSelectedGroupID);
    f("currentSelectedProductID", &GroupsCategory::currentSelectedProductID);
    f("categoryID", &GroupsCategory::categoryID);
    f("init", &GroupsCategory::init);
    f.Method("PressLeft", &GroupsCategory::PressLeft);
    f.Method("PressRight", &GroupsCategory::PressRight);
    f.Method("ChangeSelectedProduct", &GroupsCategory::ChangeSelectedProduct);
    f.Method("GetGroupProductCount", &GroupsCategory::GetGroupProductCount);
}

// IDskinCategory picks the selection slot, while the id passed in goes to the groups for their
// catalogue keys.
void GroupsCategory::Initialization(ShopCustomizeGroups* scg, int id) {
    shopCustomizeGroups = scg;
    categoryID = id;
    groupProduct.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        if (GroupProduct* group = transform()->GetChild(i)->gameObject()->GetComponent<GroupProduct>())
            groupProduct.push_back(group);
    groupCount = static_cast<int>(groupProduct.size());
    for (int i = 0; i < groupCount; ++i) groupProduct[static_cast<size_t>(i)]->Initialization(this, i, categoryID);
    dotWidth = ScreenTools::GetScreenDotsWidth();
    // One group's spacing as a fraction of the screen's width in interface units, the measure
    // distance is kept in: 800 over 1600 gives 0.5. Without a width it is 0 instead of a division
    // by zero.
    maxPointDistance = dotWidth > 0 ? static_cast<float>(groupProductSpacing) / static_cast<float>(dotWidth) : 0;
    // Half a spacing: a drag past it changes the group.
    maxOffsetGroup = static_cast<float>(groupProductSpacing) * 0.5f;
    currentSelectedGroupID = 0;
    if (const SelectionSlot* slot = SelectionOf(IDskinCategory)) {
        currentSelectedGroupID = *slot->group;
        currentSelectedProductID = *slot->product;
    }
    // A stored selection outside the groups this garage has (a damaged or older store) shows the
    // starting product rather than nothing.
    GroupProduct* group = GroupAt(currentSelectedGroupID);
    if (!group || !group->ButtonAt(currentSelectedProductID)) {
        Log::Error("GroupsCategory-Initialization-Selected product " + std::to_string(currentSelectedGroupID) + ":" +
                   std::to_string(currentSelectedProductID) + " is not in category " + std::to_string(categoryID));
        // Only these fields fall back; the globals and the store keep their values until a product
        // is chosen.
        currentSelectedGroupID = 0;
        currentSelectedProductID = 0;
    }
    // Comes after the groups' set-up, which hides their upgrade buttons and fills the list
    // ButtonAt reads.
    SetSelectedProduct(currentSelectedGroupID, currentSelectedProductID);
    UpdateButtonInfo(false);
    init = true;
}

GroupProduct* GroupsCategory::GroupAt(int groupID) const {
    if (groupID < 0 || groupID >= static_cast<int>(groupProduct.size())) return nullptr;
    return groupProduct[static_cast<size_t>(groupID)];
}

GroupButton* GroupsCategory::SelectedButton() const {
    GroupProduct* group = GroupAt(currentSelectedGroupID);
    return group ? group->ButtonAt(currentSelectedProductID) : nullptr;
}

int GroupsCategory::GetGroupProductCount() const { return transform()->childCount(); }

// Group 0 takes the centre and the others wait on one spot, a spacing to the right; a scroll then
// places the neighbour it brings in.
void GroupsCategory::StartForWork() {
    groupActiveID = 0;
    SetScrollingGroup(0);
    for (int i = 0; i < groupCount; ++i)
        if (GroupProduct* group = GroupAt(i))
            Place(group->gameObject(), i == 0 ? Vector3(0, 0, 0) : Vector3(static_cast<float>(groupProductSpacing), 0, 0));
}

void GroupsCategory::SetScrollingGroup(int activeGroupID) {
    // Stored first, as the two calls below get no ID passed.
    currentActiveGroupID = activeGroupID;
    if (shopCustomizeGroups) {
        shopCustomizeGroups->SetActivePointGroup();
        shopCustomizeGroups->SetNewConditions();
    }
    auto objectOf = [this](int id) -> GameObject* {
        GroupProduct* group = GroupAt(id);
        return group ? group->gameObject() : nullptr;
    };
    groupActive = objectOf(activeGroupID);
    // At the ends GroupAt gives null: with group 0 active there is no previous group, which
    // disables that arrow, makes PressLeft return and limits the drag.
    groupPrevious = objectOf(activeGroupID - 1);
    groupNext = objectOf(activeGroupID + 1);
    if (shopCustomizeGroups) {
        shopCustomizeGroups->SetInteractableButtons(groupPrevious != nullptr, groupNext != nullptr);
        shopCustomizeGroups->SetTitle(activeGroupID);
    }
}

void GroupsCategory::PressLeft() {
    // Refused during a swipe, its snap or another scroll, since they share deltaTimeScroll and the
    // group objects.
    if (startSwipe || afterSwipe || pressButtonChangeGroup || !groupPrevious) return;
    // Keeps OnBeginDrag from starting a swipe until ButtonScroll hands access back.
    accessControl = false;
    pressPreviousGroup = true;
    pressButtonChangeGroup = true;
    deltaTimeScroll = 1;
}

void GroupsCategory::PressRight() {
    if (startSwipe || afterSwipe || pressButtonChangeGroup || !groupNext) return;
    accessControl = false;
    pressNextGroup = true;
    pressButtonChangeGroup = true;
    deltaTimeScroll = 1;
}

// A fraction of the screen width keeps drags independent of the resolution; Drag turns it into
// interface units.
float GroupsCategory::PointerFraction() const {
    return Screen::width > 0 ? Input::mousePosition().x / static_cast<float>(Screen::width) : 0;
}

void GroupsCategory::OnBeginDrag(const PointerEventData&) {
    if (accessControl) ClickInContentField();
}

void GroupsCategory::ClickInContentField() {
    startSwipe = true;
    startFingerPosition = PointerFraction();
    // A new touch during the snap commits the group change at once. currentCalculateDistance is
    // already measured from the group being snapped to, so the drag picks up at its present offset
    // without a jump.
    if (afterSwipe) ApplyGroupChange();
    afterSwipe = false;
    previousDistance = currentCalculateDistance;
}

void GroupsCategory::GetRandomProduct() {
    if (GroupProduct* group = GroupAt(currentActiveGroupID)) group->GetRandomProduct();
}

void GroupsCategory::SetSelectedProduct(int groupID, int productID) {
    if (GroupProduct* group = GroupAt(groupID)) group->SetSelectProduct(productID);
}

void GroupsCategory::ChangeSelectedProduct(int newGroupID, int newProductID) {
    GroupProduct* newGroup = GroupAt(newGroupID);
    // Checked before any state changes, so a bad ID leaves the selection and the store as they
    // were.
    if (!newGroup || !newGroup->ButtonAt(newProductID)) {
        Log::Error("GroupsCategory-ChangeSelectedProduct-Product " + std::to_string(newGroupID) + ":" +
                   std::to_string(newProductID) + " is not in category " + std::to_string(categoryID));
        return;
    }
    // Choosing the current product again skips the button work but still writes the store below,
    // which replaces a stored selection that Initialization rejected.
    if (newGroupID != currentSelectedGroupID || newProductID != currentSelectedProductID) {
        newGroup->ShowUpgradeButton(newProductID);
        // The old group hides its upgrade button only when the new group shows another one.
        if (GroupProduct* oldGroup = GroupAt(currentSelectedGroupID))
            oldGroup->SetDeselectProduct(currentSelectedProductID,
                                         newGroupID == currentSelectedGroupID ||
                                             oldGroup->buttonUpgradeParameter == newGroup->buttonUpgradeParameter);
        currentSelectedGroupID = newGroupID;
        currentSelectedProductID = newProductID;
    }
    if (const SelectionSlot* slot = SelectionOf(IDskinCategory)) {
        *slot->product = newProductID;
        *slot->group = newGroupID;
        SettingsStore::SetInt(slot->productKey, newProductID);
        SettingsStore::SetInt(slot->groupKey, newGroupID);
        // Category 1 sends no skinChanged; the others send it once the globals hold the new
        // product.
        if (IDskinCategory != 1) skinChanged.Emit(IDskinCategory);
    }
    UpdateButtonInfo(false);
}

void GroupsCategory::UpdateButtonInfo(bool animation) {
    GroupButton* shown = SelectedButton();
    if (!shown) return;
    if (screenButtonInfo) {
        screenButtonInfo->SetInfo(shown->GetSprite(), shown->GetInfo(), shown->GetPointCount());
        ShowPanelPicture();
        if (animation) screenButtonInfo->AnimationInfo();
    }
    if (buttonUpgradeParameters) {
        if (shown->GetLevelUpgradeIndex() > 8) {
            buttonUpgradeParameters->SetMAX();
        } else {
            buttonUpgradeParameters->Initialization(IDskinCategory, currentSelectedGroupID);
            buttonUpgradeParameters->SetButton(shown->GetUpgradeCost(), shown->GetLevelUpgradeIndex(), shown);
        }
    }
    upgradeVisualsChanged.Emit();
}

void GroupsCategory::ShowPanelPicture() {
    GroupButton* shown = SelectedButton();
    Image* panelImage = screenButtonInfo ? screenButtonInfo->objImage : nullptr;
    if (!shown || !panelImage) return;
    // The texture is null until the button has rendered its picture, so the panel must be filled
    // again afterwards.
    panelImage->SetTexture(shown->pictureTexture());
    if (shown->picture) panelImage->color = shown->picture->color;
}

void GroupsCategory::UpdateInit() {
    if (buttonUpgradeParameters) buttonUpgradeParameters->SetInit();
    Log::Info("GroupsCategory-UpdateInit-category " + std::to_string(categoryID));
}

Vector3 GroupsCategory::PositionOf(GameObject* group) { return group ? group->transform()->localPosition() : Vector3(); }

void GroupsCategory::Place(GameObject* group, Vector3 position) {
    // Ignoring null lets the scroll code place both neighbours even at the ends of the strip.
    if (group) group->transform()->SetLocalPosition(position);
}

void GroupsCategory::Update() {
    if (pressButtonChangeGroup) {
        ButtonScroll();
        return;
    }
    if (!accessControl) return;
    // Release comes first and clears startSwipe, so Drag doesn't run in this frame; Snap starts at
    // once from the offset and speed of the last drag frame.
    if (Input::GetMouseButtonUp(0) && startSwipe) Release();
    if (startSwipe) Drag();
    if (afterSwipe) Snap();
}

void GroupsCategory::ButtonScroll() {
    // Counts from 1 down to 0; a multiplier of 4 makes it last a quarter of a second.
    deltaTimeScroll -= Time::deltaTime * timerScrollMultiply;
    // Clamped so that a last frame that overshoots ends exactly on the target: -0.1 left gives 1,
    // not 1.1.
    const float p = Mathf::Clamp01(1 - deltaTimeScroll);
    const float spacing = static_cast<float>(groupProductSpacing);
    if (pressNextGroup) {
        changeGroupScrolling = 2;
        Place(groupActive, Vector3(Mathf::Lerp(0, -spacing, p), 0, 0));
        Place(groupNext, Vector3(Mathf::Lerp(spacing, 0, p), 0, 0));
    } else if (pressPreviousGroup) {
        changeGroupScrolling = 1;
        Place(groupActive, Vector3(Mathf::Lerp(0, spacing, p), 0, 0));
        Place(groupPrevious, Vector3(Mathf::Lerp(-spacing, 0, p), 0, 0));
    }
    if (deltaTimeScroll <= 0) {
        // Swaps the group roles only after the last placement, so the moves above still address
        // the old active group and its neighbour.
        ApplyGroupChange();
        pressNextGroup = pressPreviousGroup = pressButtonChangeGroup = false;
        accessControl = true;
    }
}

void GroupsCategory::Release() {
    startSwipe = false;
    afterSwipe = true;
    previousDistance = distance;
    deltaTimeScroll = 1;
    const float spacing = static_cast<float>(groupProductSpacing);
    // The snap interpolates from these. The neighbours' places are worked out from the active
    // group, so a null one needs no check.
    currentPositionActiveGroup = PositionOf(groupActive);
    currentPositionPreviousGroup = currentPositionActiveGroup + Vector3(-spacing, 0, 0);
    currentPositionNextGroup = currentPositionActiveGroup + Vector3(spacing, 0, 0);
}

void GroupsCategory::Drag() {
    currentFingerPosition = PointerFraction();
    // previousDistance carries over what an interrupted snap had left to travel; after a finished
    // one it is 0.
    distance = currentFingerPosition - startFingerPosition + previousDistance;
    float a = distance * static_cast<float>(dotWidth);
    // With no neighbour on that side the strip stops at half a spacing. Snap asks for more than
    // that, so it slides back: with a spacing of 800, a drag of 500 becomes 400, which is not
    // above 400.
    if (a >= maxOffsetGroup && !groupPrevious) a = maxOffsetGroup;
    if (a <= -maxOffsetGroup && !groupNext) a = -maxOffsetGroup;
    clampedDistance = a;
    deltaSwipe = a - preFrameDistance;
    preFrameDistance = a;
    const float spacing = static_cast<float>(groupProductSpacing);
    Place(groupActive, Vector3(a, 0, 0));
    Place(groupPrevious, Vector3(a - spacing, 0, 0));
    Place(groupNext, Vector3(a + spacing, 0, 0));
}

void GroupsCategory::Snap() {
    deltaTimeScroll -= Time::deltaTime * timerScrollMultiply;
    const float p = Mathf::Clamp01(1 - deltaTimeScroll);
    const float spacing = static_cast<float>(groupProductSpacing);
    float target = previousDistance;
    // The choice is made again each frame but stays the same, as the drag values are frozen since
    // Release. A flick counts even on a short drag: 30 units in the last frame at an offset of 60
    // changes the group.
    if (clampedDistance > maxOffsetGroup || (deltaSwipe > kFlickSpeed && groupPrevious)) {
        changeGroupScrolling = 1;
        Place(groupActive, Vector3::Lerp(currentPositionActiveGroup, Vector3(spacing, 0, 0), p));
        Place(groupPrevious, Vector3::Lerp(currentPositionPreviousGroup, Vector3(0, 0, 0), p));
        // Measures the offset from the incoming group instead. With spacing 800, width 1600 and a
        // drag of 0.3, the active group is released at 480 and the previous one at -320; 0.3 - 0.5
        // = -0.2 is that -320 as a fraction.
        target = previousDistance - maxPointDistance;
    } else if (clampedDistance < -maxOffsetGroup || (deltaSwipe < -kFlickSpeed && groupNext)) {
        changeGroupScrolling = 2;
        Place(groupActive, Vector3::Lerp(currentPositionActiveGroup, Vector3(-spacing, 0, 0), p));
        Place(groupNext, Vector3::Lerp(currentPositionNextGroup, Vector3(0, 0, 0), p));
        target = previousDistance + maxPointDistance;
    } else {
        // Neither far nor fast enough: the groups slide back and changeGroupScrolling stays 0, so
        // ApplyGroupChange keeps the group.
        Place(groupActive, Vector3::Lerp(currentPositionActiveGroup, Vector3(0, 0, 0), p));
        Place(groupPrevious, Vector3::Lerp(currentPositionPreviousGroup, Vector3(-spacing, 0, 0), p));
        Place(groupNext, Vector3::Lerp(currentPositionNextGroup, Vector3(spacing, 0, 0), p));
    }
    // Shrinks in step with the movement, so it matches the incoming group's position: halfway
    // through the example above, -0.1 of 1600 is -160.
    currentCalculateDistance = target * (1 - p);
    if (deltaTimeScroll <= 0) {
        ApplyGroupChange();
        afterSwipe = false;
        clampedDistance = 0;
        deltaSwipe = 0;
    }
}

// changeGroupScrolling is 2 for next, 1 for previous and 0 for no change.
void GroupsCategory::ApplyGroupChange() {
    if (changeGroupScrolling == 2) ++groupActiveID;
    else if (changeGroupScrolling == 1) --groupActiveID;
    if (groupActiveID < 0) groupActiveID = 0;
    // With no groups this gives -1, which GroupAt answers with null.
    if (groupActiveID >= groupCount) groupActiveID = groupCount - 1;
    SetScrollingGroup(groupActiveID);
    // Reset here, or the next snap that slides back would change the group again.
    changeGroupScrolling = 0;
}
