/*
 * Shows and hides the panels of one category by group number. Initialization gathers them in child
 * order, which makes a group number an index into `groups`, and leaves them all hidden. The other
 * calls look the panel up through GroupAt and do nothing for a number without one.
 */
#include "garage/condition_category.h"

#include "garage/condition_group.h"
#include "platform/engine/transform.h"
#include "platform/scene/field_registry.h"

void ConditionCategory::Describe(Fields<ConditionCategory>& f) {
    f("groups", &ConditionCategory::groups);
    f.Method("ActivateGroup", &ConditionCategory::ActivateGroup);
    f.Method("DeactivateGroup", &ConditionCategory::DeactivateGroup);
    f.Method("HideMainButtons", &ConditionCategory::HideMainButtons);
}

void ConditionCategory::Initialization(ShopCustomizeGroups* scg) {
    groups.clear();
    // A child without a ConditionGroup takes up no number, so the panels after it move down by
    // one.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (ConditionGroup* group = transform()->GetChild(i)->gameObject()->GetComponent<ConditionGroup>())
            groups.push_back(group);
    for (ConditionGroup* group : groups) {
        group->Initialization(scg);
        // Hidden until ConditionSystem picks the one to show.
        group->gameObject()->SetActive(false);
    }
}

ConditionGroup* ConditionCategory::GroupAt(int groupID) const {
    // With three panels, 0 to 2 are valid; -1 and 3 give null.
    if (groupID < 0 || groupID >= static_cast<int>(groups.size())) return nullptr;
    return groups[static_cast<size_t>(groupID)];
}

void ConditionCategory::ActivateGroup(int groupID) {
    if (ConditionGroup* group = GroupAt(groupID)) group->gameObject()->SetActive(true);
}

void ConditionCategory::DeactivateGroup(int groupID) {
    if (ConditionGroup* group = GroupAt(groupID)) group->gameObject()->SetActive(false);
}

void ConditionCategory::HideMainButtons(int groupID) {
    if (ConditionGroup* group = GroupAt(groupID)) group->HideMainButtons();
}
