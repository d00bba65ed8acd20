#include "opponent/bot_skin.h"

#include <algorithm>

#include "core/global_variables.h"
#include "opponent/bot_controller.h"
#include "platform/engine/random.h"
#include "platform/render/mesh_renderer.h"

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
    f.Inherit<VehicleSkin>();
}

const char* BotSkin::DrawBody(int level) {
    const int index = DrawIndex(level);
    return level == kJeepLevel ? kJeep : kBodies[index];
}

int BotSkin::DrawWheelMesh(int level) { return DrawIndex(level) / 2 + 1; }

VehicleRig* BotSkin::Rig() const { return botController; }

const char* BotSkin::BodyResource() { return DrawBody(GlobalVariables::levelOfGame); }

BodyFitting BotSkin::Fitting() const {
    // Body and its own parts on the opponent's layers, which the camera hides until the countdown.
    return BodyFitting{kSpawnPosition, false, true, [](GameObject* body) {
                           body->tag = "Bot";
                           body->layer = BodyLayer;
                           SetLayerBelow(body->transform(), BodyLayer, 1, 3);
                       }};
}

void BotSkin::SetWheelsSkin() {
    std::shared_ptr<Mesh> mesh = WheelMesh(DrawWheelMesh(GlobalVariables::levelOfGame) - 1);
    for (MeshRenderer* wheel : wheels) {
        if (!wheel) continue;
        wheel->mesh = mesh;
        Transform* t = wheel->transform();
        wheel->gameObject()->layer = WheelsLayer;
        for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->layer = WheelsLayer;
    }
}
