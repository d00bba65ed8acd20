#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"
#include "vehicle/vehicle_rig.h"

class PlayerSkin;

// What the player's two vehicle rigs (PlayerController and PlayerController2) add to the driving
// model: the garage's skin, the splash and wheel materials recoloured per biome, the engine's
// upgrade in the finish boost, the end-of-frame upgrade refresh and the lost race on a fall.
// Never created itself; lives as long as the rig it is part of.
class PlayerRig : public VehicleRig {
public:
    PlayerSkin* playerSkin = nullptr;
    std::shared_ptr<Material> wheelMaterial;
    std::shared_ptr<Material> waterSplashBig;
    std::shared_ptr<Material> waterSplashChild;
    std::shared_ptr<Material> waterSplashCollision;
    std::shared_ptr<Material> wheelSplash;
    std::shared_ptr<Material> mudSplash;
    bool updateBodyUpgradeable = false;

    static void Describe(Fields<PlayerRig>& f);

    void ResetPosition() override;
    void LateUpdate() override;

protected:
    using VehicleRig::VehicleRig;

    // The six materials and the dirt brushes take a biome's colours.
    void Recolour(const BiomeColors& colors);
    void LoseRace();

    float BoostPowerFor(float multiplierPower) const override;
    void Fall() override;
    VehicleSkin* Skin() const override;
};
