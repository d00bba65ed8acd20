/*
 * Switches the unlock panels in two ways. SetCondition shows one panel across all categories and
 * remembers it as a category and group pair. The three SetConditionOnly calls show one panel
 * within a fixed category, each with its own remembered group, and share SetOnly. The two ways
 * keep separate memories, so neither knows which panel the other has shown. Initialization must
 * come first, as it fills the category list.
 */
#include "garage/condition_system.h"

#include "garage/condition_category.h"
#include "platform/scene/field_registry.h"

void ConditionSystem::Describe(Fields<ConditionSystem>& f) {
    f("conditionsCategory", &ConditionSystem::conditionsCategory);
    f("previousCategoryID", &ConditionSystem::previousCategoryID);
    f("previousGroupID", &ConditionSystem::previousGroupID);
    f("previousGroupID1", &ConditionSystem::previousGroupID1);
    f("previousGroupID2", &ConditionSystem::previousGroupID2);
    f("previousGroupID3", &ConditionSystem::previousGroupID3);
    f.Method("SetCondition", &ConditionSystem::SetCondition);
    f.Method("SetConditionOnlyGroup1", &ConditionSystem::SetConditionOnlyGroup1);
    f.Method("SetConditionOnlyGroup2", &ConditionSystem::SetConditionOnlyGroup2);
    f.Method("SetConditionOnlyGroup3", &ConditionSystem::SetConditionOnlyGroup3);
}

void ConditionSystem::Initialization(ShopCustomizeGroups* scg) {
    conditionsCategory = gameObject()->GetComponentsInChildren<ConditionCategory>(true);
    for (ConditionCategory* category : conditionsCategory) {
        // Category objects stay active throughout; only the group panels under them are switched.
        category->gameObject()->SetActive(true);
        category->Initialization(scg);
    }
    previousCategoryID = previousGroupID = 0;
}

ConditionCategory* ConditionSystem::CategoryAt(int category) const {
    if (category < 0 || category >= static_cast<int>(conditionsCategory.size())) return nullptr;
    return conditionsCategory[static_cast<size_t>(category)];
}

void ConditionSystem::SetCondition(int currentCategory, int currentGroup, bool showMainButton) {
    // Hiding comes before showing, so asking for the panel already on screen leaves it visible.
    if (ConditionCategory* previous = CategoryAt(previousCategoryID)) previous->DeactivateGroup(previousGroupID);
    ConditionCategory* shown = CategoryAt(currentCategory);
    // An unknown category leaves the previous panel hidden and the remembered pair unchanged.
    if (!shown) return;
    shown->ActivateGroup(currentGroup);
    previousCategoryID = currentCategory;
    previousGroupID = currentGroup;
    if (!showMainButton) shown->HideMainButtons(currentGroup);
}

// `previousGroup` is a reference to the caller's field, so each category remembers its own panel.
// Moving category 1 from group 0 to group 2 hides panel 0, shows panel 2 and stores 2 in
// previousGroupID2.
void ConditionSystem::SetOnly(int category, int& previousGroup, int currentGroup, bool showMainButton) {
    ConditionCategory* shown = CategoryAt(category);
    if (!shown) return;
    shown->DeactivateGroup(previousGroup);
    shown->ActivateGroup(currentGroup);
    previousGroup = currentGroup;
    if (!showMainButton) shown->HideMainButtons(currentGroup);
}

// The numbers in these names start at one, the category indices at zero.
void ConditionSystem::SetConditionOnlyGroup1(int currentGroup, bool showMainButton) {
    SetOnly(0, previousGroupID1, currentGroup, showMainButton);
}

void ConditionSystem::SetConditionOnlyGroup2(int currentGroup, bool showMainButton) {
    SetOnly(1, previousGroupID2, currentGroup, showMainButton);
}

void ConditionSystem::SetConditionOnlyGroup3(int currentGroup, bool showMainButton) {
    SetOnly(2, previousGroupID3, currentGroup, showMainButton);
}
