#include "vehicle/player_skin.h"

#include <string>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/templates.h"
#include "platform/services/paintable_texture.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/body_fitting.h"
#include "vehicle/particle_spray_system.h"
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

// Where a fresh body is created before it is placed on the rig: off to the side, facing the track.
constexpr Vector3 kSpawnPosition{-60.75f, -0.25f, 0};

}  // namespace

void PlayerSkin::Describe(Fields<PlayerSkin>& f) {
    f("playerController", &PlayerSkin::playerController);
    f("particleSpraySystem", &PlayerSkin::particleSpraySystem);
    f("standartSkin", &PlayerSkin::standartSkin);
    f("wheel_1_mesh", &PlayerSkin::wheel_1_mesh);
    f("wheel_2_mesh", &PlayerSkin::wheel_2_mesh);
    f("wheel_3_mesh", &PlayerSkin::wheel_3_mesh);
    f("wheel_4_mesh", &PlayerSkin::wheel_4_mesh);
    f("wheel_5_mesh", &PlayerSkin::wheel_5_mesh);
    f("wheel_6_mesh", &PlayerSkin::wheel_6_mesh);
    f("wheel_7_mesh", &PlayerSkin::wheel_7_mesh);
    f("wheels", &PlayerSkin::wheels);
    f("wheelsBase", &PlayerSkin::wheelsBase);
    f("currentBody", &PlayerSkin::currentBody);
    f("bodyDestroyer", &PlayerSkin::bodyDestroyer);
    f("upgradeableCar", &PlayerSkin::upgradeableCar);
    f("wheelsMorph", &PlayerSkin::wheelsMorph);
    f.Method("SetBodySkin", &PlayerSkin::SetBodySkin);
    f.Method("SetWheelsSkin", &PlayerSkin::SetWheelsSkin);
    f.Method("UpdateUpgradeable", &PlayerSkin::UpdateUpgradeable);
}

const char* PlayerSkin::BodyResourceName(int group, int index) {
    if (group < 0 || group >= 3 || index < 0 || index >= 8) return kDefaultBody;
    return kBodyNames[group][index];
}

int PlayerSkin::WheelMeshId(int group, int index) {
    if (group < 0 || group >= 3 || index < 0 || index >= 3) return 0;
    return kWheelIds[group][index];
}

void PlayerSkin::Init() {
    currentBody = standartSkin;
    GameObject* vehicle = playerController ? playerController->gameObject() : gameObject();
    if (!wheelsMorph) wheelsMorph = vehicle->GetComponentInChildren<WheelsMorph>(true);
}

void PlayerSkin::SetBodySkin() {
    const char* resource = BodyResourceName(GlobalVariables::currentSkinGroupCar, GlobalVariables::currentSkinCar);
    Transform* vehicle = playerController ? playerController->transform() : transform();
    const BodyFitting fitting{kSpawnPosition, true, false, {}};
    BodyFitting::Fitted fitted = fitting.Fit(resource, vehicle, currentBody, wheelsBase, particleSpraySystem);
    if (!fitted.body) return;
    if (playerController) {
        playerController->carBody = fitted.body;
        playerController->bodyPaint = fitted.body->GetComponentInChildren<PaintableTexture>(true);
    }
    bodyDestroyer = fitted.destroyer;
    upgradeableCar = fitted.upgradeable;
}

std::shared_ptr<Mesh> PlayerSkin::WheelMesh(int id) {
    std::shared_ptr<Mesh>* meshes[] = {&wheel_1_mesh, &wheel_2_mesh, &wheel_3_mesh, &wheel_4_mesh,
                                       &wheel_5_mesh, &wheel_6_mesh, &wheel_7_mesh};
    std::shared_ptr<Mesh>& mesh = *meshes[id];
    if (!mesh) mesh = WheelsMorph::TemplateMesh(id, false);
    return mesh;
}

void PlayerSkin::SetWheelsSkin() {
    int id = WheelMeshId(GlobalVariables::currentSkinGroupWheels, GlobalVariables::currentSkinWheels);
    std::shared_ptr<Mesh> mesh = WheelMesh(id);
    for (MeshRenderer* wheel : wheels)
        if (wheel) wheel->mesh = mesh;
    if (wheelsMorph) wheelsMorph->Init(mesh, id);
}

void PlayerSkin::UpdateUpgradeable() {
    if (upgradeableCar) upgradeableCar->UpdateUpgradeable();
}

void PlayerSkin::SetBodyDestroyerStopActivate() {
    if (bodyDestroyer) bodyDestroyer->StopActivate();
}

void PlayerSkin::SetBodyDestroyerFinishActivate() {
    if (bodyDestroyer) bodyDestroyer->FinishActivate();
}

void PlayerSkin::SetBodyDestroyerReset() {
    if (bodyDestroyer) bodyDestroyer->ResetItems();
}
