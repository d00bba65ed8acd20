/*
 * Turns the garage selection in GlobalVariables into a body template, a wheel mesh and an engine
 * sound for the player's rig. Group and index pairs go through static lookups that fall back to a
 * default outside their tables, and VehicleSkin's hooks are overridden to hand over the results.
 * Init has to run before the sound or the morph can be updated, unless the scene already assigned
 * both.
 */
#include "vehicle/player_skin.h"

#include "audio/engine_layer_set.h"
#include "audio/engine_sound.h"
#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/scene/templates.h"
#include "platform/render/mesh_renderer.h"
#include "vehicle/player_controller.h"
#include "vehicle/upgradeable_car.h"
#include "vehicle/wheels_morph.h"

namespace {

// Body template resource names, indexed by garage group (0 Basic, 1 Premium, 2 Prize Room), then product index.
constexpr const char* kBodyNames[3][8] = {
    {"Body_DodgeTruck", "Body_Ford250", "Body_NissanTruck", "Body_VWJuke", "Body_SportSimple", "Body_Chevrolet1950",
     "Body_Defender", "Body_Niva"},
    {"Body_Storm", "Body_Lincoln", "Body_Taxi", "Body_GMC", "Body_Police", "Body_Lambo", "Body_Bat", "Body_Gelik"},
    {"Body_CVV", "Body_Fiat", "Body_MegaTruck", "Body_Hongqi", "Body_Jeep", "Body_Hummer", "Body_LandCruiser",
     "Body_UAZ"},
};
constexpr const char* kDefaultBody = "Body_DodgeTruck";

// Wheel type id (mesh 1..7 as 0..6), indexed by garage group, then product index 0..2; others take type 0.
constexpr int kWheelIds[3][3] = {{0, 1, 2}, {3, 4, 0}, {5, 6, 0}};
// Comes from group 2, index 1 of the wheel table; MeshSlot answers this id from the player's own
// field.
constexpr int kSeventhWheel = 6;

// Where a fresh body is created before it is placed on the rig: off to the side, facing the track.
constexpr Vector3 kSpawnPosition{-60.75f, -0.25f, 0};

}  // namespace

void PlayerSkin::Describe(Fields<PlayerSkin>& f) {
    f("playerController", &PlayerSkin::playerController);
    f.Inherit<VehicleSkin>();
    f("wheel_7_mesh", &PlayerSkin::wheel_7_mesh);
    f("wheelsMorph", &PlayerSkin::wheelsMorph);
    f("engineSound", &PlayerSkin::engineSound);
    f.Method("UpdateUpgradeable", &PlayerSkin::UpdateUpgradeable);
}

// Both indices are checked before the table is read: group 1, index 0 gives Body_Storm, while
// index 8 in any group gives the default body.
const char* PlayerSkin::BodyResourceName(int group, int index) {
    if (group < 0 || group >= 3 || index < 0 || index >= 8) return kDefaultBody;
    return kBodyNames[group][index];
}

// Group 1, index 1 gives type 4. The zeros that pad the shorter rows give the same type as an
// address outside the table.
int PlayerSkin::WheelMeshId(int group, int index) {
    if (group < 0 || group >= 3 || index < 0 || index >= 3) return 0;
    return kWheelIds[group][index];
}

// Cuts the trailing digits off the engine part's name, so a part ending in 12 gives
// audio/EngineSet12. A part without trailing digits would leave the number empty.
std::string PlayerSkin::EngineSoundName(int group, int index) {
    const std::string part = UpgradeableCar::EnginePartName(group, index);
    return "audio/EngineSet" + part.substr(part.find_last_not_of("0123456789") + 1);
}

VehicleRig* PlayerSkin::Rig() const { return playerController; }

// Links assigned in the scene are kept; missing ones are looked up from the controller's object,
// or from this object when there is no controller.
void PlayerSkin::Init() {
    VehicleSkin::Init();
    GameObject* vehicle = playerController ? playerController->gameObject() : gameObject();
    if (!wheelsMorph) wheelsMorph = vehicle->GetComponentInChildren<WheelsMorph>(true);
    if (!engineSound) engineSound = vehicle->GetComponent<EngineSound>();
}

void PlayerSkin::SetBodySkin() {
    VehicleSkin::SetBodySkin();
    SetEngineSound();
}

// Loads the set under a temporary holder, passes its layers to the engine sound and throws the
// holder away. Calling it again for the same engine returns early, so both SetBodySkin and
// UpdateUpgradeable can call it freely.
void PlayerSkin::SetEngineSound() {
    if (!engineSound) return;
    const std::string name = EngineSoundName(GlobalVariables::currentSkinGroupEngine, GlobalVariables::currentSkinEngine);
    if (name == engineSoundShown_) return;
    std::string error;
    GameObject* holder = GameObject::Create("EngineSetHolder");
    // Switched off before the set is created under it, so the set's objects don't become active in
    // the scene.
    holder->SetActive(false);
    GameObject* set = Templates::Instantiate(name, holder->transform(), &error);
    const EngineLayerSet* layers = set ? set->GetComponent<EngineLayerSet>() : nullptr;
    if (layers) {
        engineSound->UseLayerSet(*layers);
        // Recorded only on success, so after a failed load the next call tries again and the
        // previous sound's name stays.
        engineSoundShown_ = name;
    } else {
        Log::Error("PlayerSkin-SetEngineSound-'" + name + "' has no EngineLayerSet" + (error.empty() ? "" : ": " + error));
    }
    // Runs on success and failure alike. The layers pointer refers to a component under this
    // holder, so it must not be used after this line.
    GameObject::DestroyImmediate(holder);
}

const char* PlayerSkin::BodyResource() {
    return BodyResourceName(GlobalVariables::currentSkinGroupCar, GlobalVariables::currentSkinCar);
}

BodyFitting PlayerSkin::Fitting() const { return BodyFitting{kSpawnPosition, true, false, {}}; }

std::shared_ptr<Mesh>* PlayerSkin::MeshSlot(int id) {
    return id == kSeventhWheel ? &wheel_7_mesh : VehicleSkin::MeshSlot(id);
}

// All the wheels share one mesh object, and empty wheel slots are skipped. The morph gets the same
// mesh and id, so it has to be told whenever the wheels change.
void PlayerSkin::SetWheelsSkin() {
    int id = WheelMeshId(GlobalVariables::currentSkinGroupWheels, GlobalVariables::currentSkinWheels);
    std::shared_ptr<Mesh> mesh = WheelMesh(id);
    for (MeshRenderer* wheel : wheels)
        if (wheel) wheel->mesh = mesh;
    if (wheelsMorph) wheelsMorph->Init(mesh, id);
}

void PlayerSkin::UpdateUpgradeable() {
    if (upgradeableCar) upgradeableCar->UpdateUpgradeable();
    SetEngineSound();
}
