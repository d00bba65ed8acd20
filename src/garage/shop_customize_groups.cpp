/*
 * Shows one garage category at a time and routes the arrows, page dots, title and unlock
 * conditions to it. Initialization links the categories and the condition system to this view,
 * then SetGroupCategory picks category 0. From there currentIDgroupCategory is the shared state:
 * methods that act on the category on screen find it through ShownCategory, and do nothing to it
 * when that gives null. Separately, Update works through the product pictures, one a frame, across
 * shown and hidden categories alike.
 */
#include "garage/shop_customize_groups.h"

#include "audio/vibro_system.h"
#include "garage/condition_system.h"
#include "garage/group_button.h"
#include "garage/group_points.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "localization/system_localization.h"
#include "platform/render/picture_renderer.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

void ShopCustomizeGroups::Describe(Fields<ShopCustomizeGroups>& f) {
    f("title", &ShopCustomizeGroups::title);
    f("groupsCategory", &ShopCustomizeGroups::groupsCategory);
    f("buttonLeft", &ShopCustomizeGroups::buttonLeft);
    f("buttonRight", &ShopCustomizeGroups::buttonRight);
    f("groupsPoint", &ShopCustomizeGroups::groupsPoint);
    f("conditionSystem", &ShopCustomizeGroups::conditionSystem);
    f("currentIDgroupCategory", &ShopCustomizeGroups::currentIDgroupCategory);
    f.Method("SetGroupCategory", &ShopCustomizeGroups::SetGroupCategory);
    f.Method("UpdateButtonUpgrade", &ShopCustomizeGroups::UpdateButtonUpgrade);
    f.Method("GetRandomProduct", &ShopCustomizeGroups::GetRandomProduct);
    f.Method("PressButtonLeft", &ShopCustomizeGroups::PressButtonLeft);
    f.Method("PressButtonRight", &ShopCustomizeGroups::PressButtonRight);
    f.Method("WindowsIsOpening", &ShopCustomizeGroups::WindowsIsOpening);
    f.Method("WindowsIsClosed", &ShopCustomizeGroups::WindowsIsClosed);
}

void ShopCustomizeGroups::Start() {
    Initialization();
    // The set-up is this frame's work; the pictures start with the next one.
    picturesWait_ = true;
}

// Searches in list order: category, then group, then button. It keeps no position between calls,
// so progress depends on RenderPicture ending the button's PicturePending state; otherwise the
// same button would come back each frame.
GroupButton* ShopCustomizeGroups::NextPictureToDraw() const {
    // Before Initialization nothing counts as pending, so PicturesPending is also false then.
    if (!initialized_ || !PictureRenderer::available()) return nullptr;
    for (GroupsCategory* category : groupsCategory) {
        if (!category) continue;
        for (GroupProduct* group : category->groupProduct) {
            if (!group) continue;
            for (GroupButton* button : group->groupButton)
                if (button && button->PicturePending()) return button;
        }
    }
    return nullptr;
}

bool ShopCustomizeGroups::PicturesPending() const { return NextPictureToDraw() != nullptr; }

void ShopCustomizeGroups::Update() {
    if (picturesWait_) {
        picturesWait_ = false;
        return;
    }
    GroupButton* next = NextPictureToDraw();
    if (!next) return;
    next->RenderPicture();
    // The category's panel shows the selected button's picture, so it is refreshed only when the
    // picture just drawn is that one.
    if (next->groupCategory && next->groupCategory->SelectedButton() == next) next->groupCategory->ShowPanelPicture();
}

void ShopCustomizeGroups::Initialization() {
    if (initialized_) return;
    // Set before the work below, so a call back into Initialization during set-up returns at once.
    // It also keeps Start from adding the arrow listeners twice when the view was set up earlier.
    initialized_ = true;
    if (buttonLeft) buttonLeft->AddListener([this] { PressButtonLeft(); });
    if (buttonRight) buttonRight->AddListener([this] { PressButtonRight(); });
    // Each category learns its own place in the list, the number CategoryAt takes.
    for (size_t i = 0; i < groupsCategory.size(); ++i)
        if (groupsCategory[i]) groupsCategory[i]->Initialization(this, static_cast<int>(i));
    if (conditionSystem) conditionSystem->Initialization(this);
    // Comes last because it starts the category's work and sets the conditions, both of which need
    // the set-up above.
    SetGroupCategory(0);
}

// Gives null both for an index outside the list and for an empty slot, so callers need one check.
GroupsCategory* ShopCustomizeGroups::CategoryAt(int category) const {
    if (category < 0 || category >= static_cast<int>(groupsCategory.size())) return nullptr;
    return groupsCategory[static_cast<size_t>(category)];
}

void ShopCustomizeGroups::SetGroupCategory(int IDgroupCategory) {
    GroupsCategory* shown = CategoryAt(IDgroupCategory);
    // An unknown category changes nothing: the one on screen stays and so does the stored index.
    if (!shown) return;
    // Stored before StartForWork, so a ShownCategory lookup made during that call already finds
    // the new category.
    currentIDgroupCategory = IDgroupCategory;
    // Switching all of them off first means the category shown before need not be known, which
    // also covers the first call, when several may be active in the scene.
    for (GroupsCategory* category : groupsCategory)
        if (category) category->gameObject()->SetActive(false);
    shown->gameObject()->SetActive(true);
    shown->StartForWork();
    if (groupsPoint) groupsPoint->SetPoints(shown->groupCount);
    GroupProduct* first = shown->GroupAt(0);
    // Uses group 0, matching the first group fetched above. The last argument is true only if that
    // group exists and still has a product to unlock.
    if (conditionSystem) conditionSystem->SetCondition(IDgroupCategory, 0, first && first->UnreceivedProduct());
}

// Takes the category by index rather than the one on screen, so a hidden category can be updated
// too.
void ShopCustomizeGroups::UpdateButtonUpgrade(int categoryIDD) {
    if (GroupsCategory* category = CategoryAt(categoryIDD)) category->UpdateButtonInfo(false);
}

void ShopCustomizeGroups::SetTitle(int activeGroupID) {
    const SystemLocalization* texts = SystemLocalization::Instance;
    if (!title || !texts) return;
    switch (activeGroupID) {
        case 0: title->SetText(texts->GetKeyBacis()); break;
        case 1: title->SetText(texts->GetKeyPremium()); break;
        case 2: title->SetText(texts->GetKeyPrizeRoom()); break;
        // A group beyond the three named ones leaves the previous title in place.
        default: break;
    }
}

void ShopCustomizeGroups::GetRandomProduct() {
    if (GroupsCategory* shown = ShownCategory()) shown->GetRandomProduct();
}

void ShopCustomizeGroups::SetNewConditions() {
    GroupsCategory* shown = ShownCategory();
    if (!shown || !conditionSystem) return;
    // The panel's main buttons go once the group on screen has nothing left to unlock.
    GroupProduct* group = shown->GroupAt(shown->currentActiveGroupID);
    // With category 2 shown on its group 1, this passes 2, 1 and whether that group still has
    // something to unlock. A missing group counts as having nothing.
    conditionSystem->SetCondition(currentIDgroupCategory, shown->currentActiveGroupID, group && group->UnreceivedProduct());
}

void ShopCustomizeGroups::SetActivePointGroup() {
    GroupsCategory* shown = ShownCategory();
    if (shown && groupsPoint) groupsPoint->SetActivePoint(shown->currentActiveGroupID);
}

void ShopCustomizeGroups::SetInteractableButtons(bool leftAccess, bool rightAccess) {
    if (buttonLeft) buttonLeft->interactable = leftAccess;
    if (buttonRight) buttonRight->interactable = rightAccess;
}

// Applies to hidden categories as well, so changing category while the window is open needs no
// further switching.
void ShopCustomizeGroups::WindowsIsOpening() {
    for (GroupsCategory* category : groupsCategory)
        if (category) category->accessControl = true;
}

void ShopCustomizeGroups::WindowsIsClosed() {
    for (GroupsCategory* category : groupsCategory)
        if (category) category->accessControl = false;
}

void ShopCustomizeGroups::PressButtonLeft() {
    if (GroupsCategory* shown = ShownCategory()) shown->PressLeft();
    // Outside the check above, so the haptic plays even when there is no category to move.
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}

void ShopCustomizeGroups::PressButtonRight() {
    if (GroupsCategory* shown = ShownCategory()) shown->PressRight();
    if (VibroSystem::Instance) VibroSystem::Instance->HapticSelection();
}
