#pragma once

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class GameObject;
class ShopCustomizeGroups;

// The unlock-condition panel of one garage group: its texts and main buttons, which are hidden for
// good once the group has nothing left to unlock. Below its ConditionCategory.
class ConditionGroup : public Component {
public:
    std::vector<GameObject*> mainButtons;

    static void Describe(Fields<ConditionGroup>& f);

    void Initialization(ShopCustomizeGroups* scg);
    void HideMainButtons();
};
