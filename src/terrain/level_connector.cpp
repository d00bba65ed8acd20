#include "terrain/level_connector.h"

#include <string>

#include "camera/camera_soft_move.h"
#include "core/game_controller.h"
#include "core/global_variables.h"
#include "finish/finish_path.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "terrain/level_deep_system.h"
#include "terrain/people_biom_color.h"
#include "ui/registered_call.h"
#include "vehicle/player_controller.h"

namespace {

Json PathOf(const GameObject* go) { return go ? Json(go->Path()) : Json(nullptr); }

// A call into a class that joins in a later step: absent, it is skipped with an info line.
void CallIfPresent(Component* target, const char* typeName, const char* method, const Json& args) {
    if (!target) {
        Log::Info(std::string("LevelConnector-Awake-no ") + typeName + " for " + method);
        return;
    }
    std::string error;
    if (!RegisteredCall::Call(target, typeName, method, args, error))
        Log::Error(std::string("LevelConnector-Awake-") + typeName + "." + method + " failed: " + error);
}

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

bool LevelConnector::RaceWithOpponent() {
    if (GameController::bonusLevelGame) return GameController::bonusWithOpponent;
    return GameController::IsOpponentLevel(GlobalVariables::levelOfGame);
}

void LevelConnector::InitVehicles() {
    World& world = *World::Current();
    Component* bot = RegisteredCall::FindAnywhere("BotController");
    if (auto* player = world.FindObjectOfType<PlayerController>()) player->Init(levelDeepSystem, levelBiomID);
    if (RaceWithOpponent() && bot) CallIfPresent(bot, "BotController", "Init", Json::array({PathOf(levelDeepSystem ? levelDeepSystem->gameObject() : nullptr), levelBiomID}));
}

void LevelConnector::InitPath() {
    if (auto* path = World::Current()->FindObjectOfType<FinishPath>())
        path->Init(levelStartPoint, levelFinishPoint, isBonusLevel, bonusLevelForceBot);
}

void LevelConnector::Awake() {
    World& world = *World::Current();
    auto* player = world.FindObjectOfType<PlayerController>();
    Component* bot = RegisteredCall::FindAnywhere("BotController");
    const bool withOpponent = RaceWithOpponent();

    InitVehicles();
    if (auto* crowd = world.FindObjectOfType<PeopleBiomColor>()) crowd->SetColorPeopleBiom(levelBiomID);
    GameController::usingRouletteInFinish = isUsingRoulette;
    InitPath();

    GameObject* playerRig = player ? player->gameObject() : nullptr;
    GameObject* botRig = withOpponent && bot ? bot->gameObject() : nullptr;
    InitSnowTracks(snowTracksA, playerRig, botRig);
    InitSnowTracks(snowTracksB, playerRig, botRig);

    if (car) {
        if (Component* rescue = RegisteredCall::FindAnywhere("SaveCowGirl"))
            CallIfPresent(rescue, "SaveCowGirl", "Init",
                          Json::array({PathOf(girlCar), PathOf(groupBreaking), PathOf(groupComplete), PathOf(animator)}));
    }

    auto* rig = world.FindObjectOfType<CameraSoftMove>();
    if (useOffsetCamera && rig) rig->SetLevelOffsetCurve(animationCurveOffsetCameraHeight, startPosOffset, endPosOffset);
    if (useFOV && rig) rig->AddLevelOffset();
}

void LevelConnector::InitSnowTracks(GameObject* surface, GameObject* player, GameObject* bot) const {
    if (!surface) return;
    Component* tracks = RegisteredCall::Find(surface, "SnowTracks");
    auto wheelsOf = [](GameObject* rig) {
        Json wheels = Json::array();
        if (auto* pc = rig ? rig->GetComponent<PlayerController>() : nullptr) {
            for (GameObject* wheel : pc->GetWheelsObj()) wheels.push_back(PathOf(wheel));
        } else if (Component* bot = rig ? RegisteredCall::Find(rig, "BotController") : nullptr) {
            // The opponent's controller lives in its own folder: its wheels come back as object paths.
            const TypeInfo* type = TypeRegistry::Find("BotController");
            const MethodInfo* method = type ? type->FindMethod("GetWheelsObj") : nullptr;
            std::string error;
            Json paths;
            if (method && method->call(FieldTarget(*type, bot), Json::array(), paths, error) && paths.is_array())
                wheels = paths;
        }
        return wheels;
    };
    if (player) CallIfPresent(tracks, "SnowTracks", "InitPlayer", Json::array({wheelsOf(player), PathOf(player)}));
    if (bot) CallIfPresent(tracks, "SnowTracks", "InitBot", Json::array({wheelsOf(bot), PathOf(bot)}));
}
