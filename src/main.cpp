// Mudline: hands the game's component types and first scene to the platform.

#include "camera/camera_types.h"
#include "core/core_types.h"
#include "finish/finish_types.h"
#include "garage/garage_types.h"
#include "terrain/terrain_types.h"
#include "ui/game_ui_types.h"
#include "audio/game_audio_types.h"
#include "localization/key_localization.h"
#include "localization/localization_types.h"
#include "opponent/opponent_types.h"
#include "vehicle/vehicle_types.h"
#include "platform/app/app.h"
#include "services/game_services_types.h"

int main(int argc, char** argv) {
    AppSetup setup;
    setup.startScene = "Preload";
    setup.registerTypes = [] {
        RegisterCoreTypes();
        RegisterGarageTypes();
        RegisterVehicleTypes();
        RegisterTerrainTypes();
        RegisterCameraTypes();
        RegisterFinishTypes();
        RegisterGameUiTypes();
        RegisterGameServicesTypes();
        RegisterOpponentTypes();
        RegisterLocalizationTypes();
        RegisterGameAudioTypes();
    };
    for (const KeyLocalization::Column& column : KeyLocalization::Columns()) setup.languages.emplace_back(column.tag);
    return App::Run(argc, argv, setup);
}
