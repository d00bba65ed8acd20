/*
 * Fits a body onto a vehicle rig in a fixed order: check the template, destroy the old body,
 * create the new one under the vehicle, then connect its sprays, breakable parts, upgrade parts
 * and wheel mounts. The caller's body pointer and the returned struct are both filled from the
 * same new body. On failure the struct comes back with null members, so callers must test its body
 * before using the rest.
 */
#include "vehicle/body_fitting.h"

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/templates.h"
#include "vehicle/boby_skin_parameter.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/upgradeable_car.h"

namespace {
constexpr Vector3 kSpawnEuler{0, 90, 0};
constexpr Vector3 kBodyLocalPosition{0, -2.25f, 0};
constexpr float kMountHeight = -0.85f;
constexpr float kHalfTrack = 1.65f;
constexpr float kMegaTruckHalfTrack = 1.85f;
}  // namespace

BodyFitting::Fitted BodyFitting::Fit(const char* resource, Transform* vehicle, GameObject*& current,
                                     const std::array<GameObject*, 4>& wheelsBase, ParticleSpraySystem* sprays) const {
    Fitted fitted;
    std::string name = std::string("cars/") + resource;
    // Checked before the old body goes, so a template that cannot be read leaves the vehicle with a
    // body. Either failure is a content error the template loader reports, and the run ends on it.
    if (!Templates::Require(name)) return fitted;
    if (current) GameObject::Destroy(current);
    // Cleared at once because current is the caller's own pointer: if creation fails below, it
    // must not keep pointing at the destroyed body.
    current = nullptr;

    GameObject* body = Templates::Instantiate(name, spawnPosition, Quaternion::Euler(kSpawnEuler), vehicle);
    if (!body) return fitted;
    body->transform()->SetLocalPosition(kBodyLocalPosition);
    body->transform()->SetLocalRotation(Quaternion::identity);
    if (prepare) prepare(body);

    auto* parameter = body->GetComponent<BobySkinParameter>();
    // Without a parameter component the sprays are left untouched and the axle positions below
    // fall back to 2 and -2.
    if (parameter && sprays)
        sprays->SetSmokeFireSprays(parameter->fireParticleL, parameter->fireParticleR, parameter->smokeParticleL,
                                   parameter->smokeParticleR);
    current = body;
    if (parameter) parameter->Init();

    BodyDestroyer* destroyer = body->GetComponentInChildren<BodyDestroyer>(true);
    if (destroyer) destroyer->Init(wheelsBase, vehicle->gameObject()->GetComponent<Rigidbody>(), playerParts);
    UpgradeableCar* parts = body->GetComponentInChildren<UpgradeableCar>(true);
    if (parts) parts->SetUpgradeable(upgradeable);

    // With the usual half track of 1.65 and no parameter component, mount 0 lands at (-1.65,
    // -0.85, 2) and mount 3 at (1.65, -0.85, -2).
    float w = HalfTrack(resource);
    float front = parameter ? parameter->front : 2;
    float rear = parameter ? parameter->rear : -2;
    // Indexed as the rig's wheels: 0 and 1 front, 2 and 3 rear, left first.
    const Vector3 mounts[4] = {{-w, kMountHeight, front}, {w, kMountHeight, front}, {-w, kMountHeight, rear},
                               {w, kMountHeight, rear}};
    for (int i = 0; i < 4; ++i)
        if (wheelsBase[i]) wheelsBase[i]->transform()->SetLocalPosition(mounts[i]);

    fitted.body = body;
    fitted.parameter = parameter;
    fitted.destroyer = destroyer;
    fitted.upgradeable = parts;
    return fitted;
}

// Compares the text, not the pointer, and needs the exact bare name without the "cars/" prefix.
// The resource must not be null.
float BodyFitting::HalfTrack(const char* resource) {
    return std::string_view(resource) == "Body_MegaTruck" ? kMegaTruckHalfTrack : kHalfTrack;
}
