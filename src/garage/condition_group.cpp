/*
 * Hands the garage to the unlock buttons below the panel, and hides the main buttons on request;
 * nothing here shows them again.
 */
#include "garage/condition_group.h"

#include "garage/condition_button_unlock_random_cur.h"
#include "platform/scene/field_registry.h"

void ConditionGroup::Describe(Fields<ConditionGroup>& f) {
    f("mainButtons", &ConditionGroup::mainButtons);
    f.Method("HideMainButtons", &ConditionGroup::HideMainButtons);
}

void ConditionGroup::Initialization(ShopCustomizeGroups* scg) {
    for (ConditionButton_UnlockRandomCur* b : gameObject()->GetComponentsInChildren<ConditionButton_UnlockRandomCur>(true))
        b->Initialization(scg);
}

void ConditionGroup::HideMainButtons() {
    // Empty entries in the list are passed over.
    for (GameObject* b : mainButtons)
        if (b) b->SetActive(false);
}
