/*
 * Fans type registration out to one function per area of the game. A component added to an
 * existing area belongs in that area's own function, so this list changes only when a whole area
 * is added or removed. An area without a call here stays unregistered.
 */
#include "game_types.h"

#include "audio/game_audio_types.h"
#include "camera/camera_types.h"
#include "core/core_types.h"
#include "finish/finish_types.h"
#include "flow/flow_types.h"
#include "garage/garage_types.h"
#include "localization/localization_types.h"
#include "offers/offers_types.h"
#include "opponent/opponent_types.h"
#include "progression/progression_types.h"
#include "services/game_services_types.h"
#include "terrain/terrain_types.h"
#include "ui/game_ui_types.h"
#include "vehicle/vehicle_types.h"

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterGarageTypes();
    RegisterOffersTypes();
    RegisterVehicleTypes();
    RegisterTerrainTypes();
    RegisterCameraTypes();
    RegisterFinishTypes();
    RegisterGameUiTypes();
    RegisterGameServicesTypes();
    RegisterOpponentTypes();
    RegisterLocalizationTypes();
    RegisterGameAudioTypes();
    RegisterProgressionTypes();
    RegisterFlowTypes();
}
