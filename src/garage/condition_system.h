#pragma once

#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class ConditionCategory;
class ShopCustomizeGroups;

// The unlock-condition panels under the garage strip: one per category and group, the one of the
// group on screen shown. In the garage window; set up by the garage view after its categories.
class ConditionSystem : public Component {
public:
    std::vector<ConditionCategory*> conditionsCategory;
    int previousCategoryID = 0;
    int previousGroupID = 0;
    int previousGroupID1 = 0;
    int previousGroupID2 = 0;
    int previousGroupID3 = 0;

    static void Describe(Fields<ConditionSystem>& f);

    void Initialization(ShopCustomizeGroups* scg);
    void SetCondition(int currentCategory, int currentGroup, bool showMainButton);
    void SetConditionOnlyGroup1(int currentGroup, bool showMainButton);
    void SetConditionOnlyGroup2(int currentGroup, bool showMainButton);
    void SetConditionOnlyGroup3(int currentGroup, bool showMainButton);

private:
    ConditionCategory* CategoryAt(int category) const;
    void SetOnly(int category, int& previousGroup, int currentGroup, bool showMainButton);
};
