/*
 * Binds the core components to the names they are registered under. Each string stands apart from
 * its class name and has to be kept in step by hand.
 */
#include "core/core_types.h"

#include "core/ab_testing.h"
#include "core/control_version_new_update.h"
#include "core/global_variables.h"
#include "core/maps_loader.h"
#include "platform/scene/field_registry.h"

void RegisterCoreTypes() {
    TypeRegistry::Register<ABTesting>("ABTesting");
    TypeRegistry::Register<ControlVersionNewUpdate>("ControlVersionNewUpdate");
    TypeRegistry::Register<GlobalVariables>("GlobalVariables");
    TypeRegistry::Register<MapsLoader>("MapsLoader");
}
