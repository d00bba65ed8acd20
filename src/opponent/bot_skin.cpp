#include "opponent/bot_skin.h"

#include <algorithm>
#include <string>

#include "core/global_variables.h"
#include "opponent/bot_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/templates.h"
#include "platform/services/paintable_texture.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/body_fitting.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/upgradeable_car.h"
#include "vehicle/wheels_morph.h"

namespace {

// The opponent's bodies in the order the player unlocks them; a draw on level L takes one of the
// first min(L, 12).
constexpr const char* kBodies[] = {"Body_DodgeTruck", "Body_Ford250",   "Body_NissanTruck", "Body_VWJuke",
                                   "Body_SportSimple", "Body_Chevrolet1950", "Body_Storm", "Body_Lincoln",
                                   "Body_Taxi",       "Body_GMC",       "Body_CVV",         "Body_Fiat"};
constexpr int kDrawLimit = 12;
// The first opponent race is always run against the same car.
constexpr int kJeepLevel = 5;
constexpr const char* kJeep = "Body_Jeep";

// Where a fresh body is created before it is placed on the rig: off to the side, facing the track.
constexpr Vector3 kSpawnPosition{-60.75f, -0.25f, 8};

int DrawIndex(int level) {
    if (level < 1) return 0;
    return Random::Range(0, std::min(level, kDrawLimit));
}

void SetLayerBelow(Transform* t, int layer, int depth, int lastDepth) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        child->gameObject()->layer = depth == 1 ? BotSkin::PartsLayer : layer;
        if (depth < lastDepth) SetLayerBelow(child, layer, depth + 1, lastDepth);
    }
}

}  // namespace

void BotSkin::Describe(Fields<BotSkin>& f) {
    f("botController", &BotSkin::botController);
    f("particleSpraySystem", &BotSkin::particleSpraySystem);
    f("standartSkin", &BotSkin::standartSkin);
    f("wheel_1_mesh", &BotSkin::wheel_1_mesh);
    f("wheel_2_mesh", &BotSkin::wheel_2_mesh);
    f("wheel_3_mesh", &BotSkin::wheel_3_mesh);
    f("wheel_4_mesh", &BotSkin::wheel_4_mesh);
    f("wheel_5_mesh", &BotSkin::wheel_5_mesh);
    f("wheel_6_mesh", &BotSkin::wheel_6_mesh);
    f("wheels", &BotSkin::wheels);
    f("wheelsBase", &BotSkin::wheelsBase);
    f("currentBody", &BotSkin::currentBody);
    f("bodyDestroyer", &BotSkin::bodyDestroyer);
    f("upgradeableCar", &BotSkin::upgradeableCar);
    f.Method("Init", &BotSkin::Init);
    f.Method("SetBodySkin", &BotSkin::SetBodySkin);
    f.Method("SetWheelsSkin", &BotSkin::SetWheelsSkin);
    f.Method("SetBodyDestroyerStopActivate", &BotSkin::SetBodyDestroyerStopActivate);
    f.Method("SetBodyDestroyerFinishActivate", &BotSkin::SetBodyDestroyerFinishActivate);
    f.Method("SetBodyDestroyerReset", &BotSkin::SetBodyDestroyerReset);
}

const char* BotSkin::DrawBody(int level) {
    const int index = DrawIndex(level);
    return level == kJeepLevel ? kJeep : kBodies[index];
}

int BotSkin::DrawWheelMesh(int level) { return DrawIndex(level) / 2 + 1; }

void BotSkin::Init() { currentBody = standartSkin; }

void BotSkin::SetBodySkin() {
    const char* resource = DrawBody(GlobalVariables::levelOfGame);
    Transform* vehicle = botController ? botController->transform() : transform();
    // Body and its own parts on the opponent's layers, which the camera hides until the countdown.
    const BodyFitting fitting{kSpawnPosition, false, true, [](GameObject* body) {
                                  body->tag = "Bot";
                                  body->layer = BodyLayer;
                                  SetLayerBelow(body->transform(), BodyLayer, 1, 3);
                              }};
    BodyFitting::Fitted fitted = fitting.Fit(resource, vehicle, currentBody, wheelsBase, particleSpraySystem);
    if (!fitted.body) return;
    if (botController) {
        botController->carBody = fitted.body;
        botController->bodyPaint = fitted.body->GetComponentInChildren<PaintableTexture>(true);
    }
    bodyDestroyer = fitted.destroyer;
    upgradeableCar = fitted.upgradeable;
}

std::shared_ptr<Mesh> BotSkin::WheelMesh(int number) {
    std::shared_ptr<Mesh>* meshes[] = {&wheel_1_mesh, &wheel_2_mesh, &wheel_3_mesh,
                                       &wheel_4_mesh, &wheel_5_mesh, &wheel_6_mesh};
    std::shared_ptr<Mesh>& mesh = *meshes[number - 1];
    if (!mesh) mesh = WheelsMorph::TemplateMesh(number - 1, false);
    return mesh;
}

void BotSkin::SetWheelsSkin() {
    std::shared_ptr<Mesh> mesh = WheelMesh(DrawWheelMesh(GlobalVariables::levelOfGame));
    for (MeshRenderer* wheel : wheels) {
        if (!wheel) continue;
        wheel->mesh = mesh;
        Transform* t = wheel->transform();
        wheel->gameObject()->layer = WheelsLayer;
        for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->layer = WheelsLayer;
    }
}

void BotSkin::SetBodyDestroyerStopActivate() {
    if (bodyDestroyer) bodyDestroyer->StopActivate();
}

void BotSkin::SetBodyDestroyerFinishActivate() {
    if (bodyDestroyer) bodyDestroyer->FinishActivate();
}

void BotSkin::SetBodyDestroyerReset() {
    if (bodyDestroyer) bodyDestroyer->ResetItems();
}
