#include "progression/progression_types.h"

#include "platform/scene/field_registry.h"
#include "progression/all_level_button.h"
#include "progression/all_level_content.h"
#include "progression/all_level_window.h"
#include "progression/all_level_world_content.h"

void RegisterProgressionTypes() {
    TypeRegistry::Register<AllLevelWindow>("AllLevelWindow");
    TypeRegistry::Register<AllLevelContent>("AllLevelContent");
    TypeRegistry::Register<AllLevelWorldContent>("AllLevelWorldContent");
    TypeRegistry::Register<AllLevelButton>("AllLevelButton");
}
