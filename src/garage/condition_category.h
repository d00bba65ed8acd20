#pragma once

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class ConditionGroup;
class ShopCustomizeGroups;

// The unlock-condition panels of one garage category, one child per group. Below the garage's
// ConditionSystem; set up by it.
class ConditionCategory : public Component {
public:
    std::vector<ConditionGroup*> groups;

    static void Describe(Fields<ConditionCategory>& f);

    void Initialization(ShopCustomizeGroups* scg);
    void ActivateGroup(int groupID);
    void DeactivateGroup(int groupID);
    void HideMainButtons(int groupID);

private:
    ConditionGroup* GroupAt(int groupID) const;
};
