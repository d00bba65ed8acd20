#include "core/core_types.h"

#include "core/control_version_new_update.h"
#include "core/game_controller.h"
#include "core/global_variables.h"
#include "platform/scene/field_registry.h"

void RegisterCoreTypes() {
    TypeRegistry::Register<ControlVersionNewUpdate>("ControlVersionNewUpdate");
    TypeRegistry::Register<GameController>("GameController");
    TypeRegistry::Register<GlobalVariables>("GlobalVariables");
}
