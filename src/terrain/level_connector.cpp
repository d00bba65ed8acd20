/*
 * Pushes the level's scene references into the running game on Awake, looking each receiver up by
 * type in the current world and skipping those that are absent. Vehicles come first, then the
 * crowd colours, the roulette flag, the path, the snow surfaces, the rescue event and the camera.
 * RaceWithOpponent decides whether the bot takes part, both in InitVehicles and for the snow
 * tracks. InitVehicles and InitPath are also registered as methods and repeat their own lookups,
 * so they can run apart from Awake.
 */
#include "terrain/level_connector.h"

#include <string>

#include "camera/camera_soft_move.h"
#include "core/global_variables.h"
#include "core/race_flags.h"
#include "finish/finish_path.h"
#include "opponent/bot_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/registered_call.h"
#include "platform/ui/animation.h"
#include "progression/save_cow_girl.h"
#include "terrain/people_biom_color.h"
#include "terrain/snow_tracks.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/player_controller.h"

namespace {

Json PathOf(const GameObject* go) { return go ? Json(go->Path()) : Json(nullptr); }

BotController* Opponent() { return World::Current()->FindObjectOfType<BotController>(true); }

// The level's rescue class joins in a later step: reached by its registered name, skipped with an
// info line while the game has none.
constexpr const char* kWho = "LevelConnector-Awake";

}  // namespace

void LevelConnector::Describe(Fields<LevelConnector>& f) {
    f("levelBiomID", &LevelConnector::levelBiomID);
    f("isBonusLevel", &LevelConnector::isBonusLevel);
    f("isUsingRoulette", &LevelConnector::isUsingRoulette);
    f("bonusLevelForceBot", &LevelConnector::bonusLevelForceBot);
    f("levelStartPoint", &LevelConnector::levelStartPoint);
    f("levelFinishPoint", &LevelConnector::levelFinishPoint);
    f("levelDeepSystem", &LevelConnector::levelDeepSystem);
    f("snowTracksA", &LevelConnector::snowTracksA);
    f("snowTracksB", &LevelConnector::snowTracksB);
    f("car", &LevelConnector::car);
    f("girlCar", &LevelConnector::girlCar);
    f("groupBreaking", &LevelConnector::groupBreaking);
    f("groupComplete", &LevelConnector::groupComplete);
    f("animator", &LevelConnector::animator);
    f("useOffsetCamera", &LevelConnector::useOffsetCamera);
    f("animationCurveOffsetCameraHeight", &LevelConnector::animationCurveOffsetCameraHeight);
    f("startPosOffset", &LevelConnector::startPosOffset);
    f("endPosOffset", &LevelConnector::endPosOffset);
    f("useFOV", &LevelConnector::useFOV);
    f.Method("InitVehicles", &LevelConnector::InitVehicles);
    f.Method("InitPath", &LevelConnector::InitPath);
}

// A bonus run is decided by its own flag alone; the level number counts only outside one, so a
// bonus run at an opponent level can still be solo.
bool LevelConnector::RaceWithOpponent() {
    if (RaceFlags::bonusLevelGame) return RaceFlags::bonusWithOpponent;
    return RaceFlags::IsOpponentLevel(GlobalVariables::levelOfGame);
}

void LevelConnector::InitVehicles() {
    World& world = *World::Current();
    if (auto* player = world.FindObjectOfType<PlayerController>()) player->Init(levelDeepSystem, levelBiomID);
    // Finding a bot does not mean it races: in a solo race it stays in the world without being
    // initialised here.
    if (BotController* bot = Opponent(); bot && RaceWithOpponent()) bot->Init(levelDeepSystem, levelBiomID);
}

void LevelConnector::InitPath() {
    if (auto* path = World::Current()->FindObjectOfType<FinishPath>())
        path->Init(levelStartPoint, levelFinishPoint, isBonusLevel, bonusLevelForceBot);
}

void LevelConnector::Awake() {
    World& world = *World::Current();
    auto* player = world.FindObjectOfType<PlayerController>();
    BotController* bot = Opponent();
    const bool withOpponent = RaceWithOpponent();

    InitVehicles();
    if (auto* crowd = world.FindObjectOfType<PeopleBiomColor>()) crowd->SetColorPeopleBiom(levelBiomID);
    RaceFlags::usingRouletteInFinish = isUsingRoulette;
    InitPath();

    GameObject* playerRig = player ? player->gameObject() : nullptr;
    // Null in a solo race even when a bot exists, so InitSnowTracks gives the surfaces only the
    // player's wheels.
    GameObject* botRig = withOpponent && bot ? bot->gameObject() : nullptr;
    InitSnowTracks(snowTracksA, playerRig, botRig);
    InitSnowTracks(snowTracksB, playerRig, botRig);

    // car only gates the event and is not passed on; the other references go through as they are,
    // even when null.
    if (car) {
        if (auto* rescue = world.FindObjectOfType<SaveCowGirl>())
            rescue->Init(girlCar, groupBreaking, groupComplete, animator ? animator->GetComponent<Animation>() : nullptr);
    }

    auto* rig = world.FindObjectOfType<CameraSoftMove>();
    // The offset curve and the FOV option are independent: a level may use either, both or
    // neither.
    if (useOffsetCamera && rig) rig->SetLevelOffsetCurve(animationCurveOffsetCameraHeight, startPosOffset, endPosOffset);
    if (useFOV && rig) rig->AddLevelOffset();
}

// Each vehicle is bound separately, so a null rig, or one without its controller on the same
// object, skips only that vehicle.
void LevelConnector::InitSnowTracks(SnowTracks* surface, GameObject* player, GameObject* bot) const {
    if (!surface) return;
    if (auto* pc = player ? player->GetComponent<PlayerController>() : nullptr) surface->InitPlayer(pc->GetWheelsObj(), player);
    if (auto* opponent = bot ? bot->GetComponent<BotController>() : nullptr) surface->InitBot(opponent->GetWheelsObj(), bot);
}
