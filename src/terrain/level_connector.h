#pragma once

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/scene/field_registry.h"

class LevelDeepSystem;
class SnowTracks;
class Transform;

// A level's set-up: when its scene wakes it wires the level into the vehicle rigs, the crowd and
// sky colours, the path bar, the snow surfaces, the roadside-rescue event and the camera rig of
// the main scene. One per level scene, on the level's root; lives with the level and owns nothing.
class LevelConnector : public Component {
public:
    int levelBiomID = 0;
    bool isBonusLevel = false;
    bool isUsingRoulette = false;
    bool bonusLevelForceBot = false;
    Transform* levelStartPoint = nullptr;
    Transform* levelFinishPoint = nullptr;
    LevelDeepSystem* levelDeepSystem = nullptr;
    SnowTracks* snowTracksA = nullptr;
    SnowTracks* snowTracksB = nullptr;
    // The rescue event is reached by its registered type name ("SaveCowGirl"): its class joins later.
    GameObject* car = nullptr;
    GameObject* girlCar = nullptr;
    GameObject* groupBreaking = nullptr;
    GameObject* groupComplete = nullptr;
    GameObject* animator = nullptr;
    bool useOffsetCamera = false;
    Curve animationCurveOffsetCameraHeight;
    float startPosOffset = 0;
    float endPosOffset = 0;
    bool useFOV = false;

    static void Describe(Fields<LevelConnector>& f);

    void Awake() override;
    // Hands the level's mud floor and biome to the vehicles, and its start and finish points to the
    // path bar; each again after the menu's reset when the level woke before that reset ran.
    void InitVehicles();
    void InitPath();

    // The race now loaded is raced against the opponent: the drag-racing bonus run with the
    // opponent, or an ordinary level whose number is a multiple of 5. The variants ask this too.
    static bool RaceWithOpponent();
    // The opponent's lane lies this far along +Z from the player's.
    static constexpr float SecondLaneOffset = 7.75f;

private:
    void InitSnowTracks(SnowTracks* surface, GameObject* player, GameObject* bot) const;
};
