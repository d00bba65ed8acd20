// Mudline: hands the game's component types and first scene to the platform.

#include "core/core_types.h"
#include "garage/garage_types.h"
#include "terrain/terrain_types.h"
#include "vehicle/vehicle_types.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
    AppSetup setup;
    setup.startScene = "Preload";
    setup.registerTypes = [] {
        RegisterCoreTypes();
        RegisterGarageTypes();
        RegisterVehicleTypes();
        RegisterTerrainTypes();
    };
    return App::Run(argc, argv, setup);
}
