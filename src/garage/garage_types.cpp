#include "garage/garage_types.h"

#include "garage/setting_shop_customize.h"
#include "platform/scene/field_registry.h"

void RegisterGarageTypes() { TypeRegistry::Register<SettingShopCustomize>("SettingShopCustomize"); }
