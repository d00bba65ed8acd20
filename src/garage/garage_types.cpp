/*
 * Ties each garage component class to the string by which the registry knows it. The strings equal
 * the class names, but they are separate from them: renaming a class in the code does not change
 * its string.
 */
#include "garage/garage_types.h"

#include "garage/bar_filled.h"
#include "garage/button_category.h"
#include "garage/button_upgrade_parameters.h"
#include "garage/condition_button_unlock_random_cur.h"
#include "garage/condition_category.h"
#include "garage/condition_group.h"
#include "garage/condition_system.h"
#include "garage/group_button.h"
#include "garage/group_get_random_product.h"
#include "garage/group_points.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "garage/shop_customize_category.h"
#include "garage/shop_customize_groups.h"
#include "garage/shop_customize_window.h"
#include "platform/scene/field_registry.h"

// A new garage component needs its header included above and a line here. The strings are lookup
// keys, so changing one breaks the match with whatever still asks for the old string. Each must go
// with its own class, since two swapped strings would still compile and yield the wrong component.
void RegisterGarageTypes() {
    TypeRegistry::Register<SettingShopCustomize>("SettingShopCustomize");
    TypeRegistry::Register<BarFilled>("BarFilled");
    TypeRegistry::Register<GroupPoints>("GroupPoints");
    TypeRegistry::Register<GroupButton>("GroupButton");
    TypeRegistry::Register<GroupGetRandomProduct>("GroupGetRandomProduct");
    TypeRegistry::Register<GroupProduct>("GroupProduct");
    TypeRegistry::Register<GroupsCategory>("GroupsCategory");
    TypeRegistry::Register<ButtonUpgradeParameters>("ButtonUpgradeParameters");
    TypeRegistry::Register<ConditionButton_UnlockRandomCur>("ConditionButton_UnlockRandomCur");
    TypeRegistry::Register<ConditionGroup>("ConditionGroup");
    TypeRegistry::Register<ConditionCategory>("ConditionCategory");
    TypeRegistry::Register<ConditionSystem>("ConditionSystem");
    TypeRegistry::Register<ButtonCategory>("ButtonCategory");
    TypeRegistry::Register<ShopCustomizeCategory>("ShopCustomizeCategory");
    TypeRegistry::Register<ShopCustomizeGroups>("ShopCustomizeGroups");
    TypeRegistry::Register<ShopCustomizeWindow>("ShopCustomizeWindow");
}
