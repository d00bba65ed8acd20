#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/scene/field_registry.h"
#include "vehicle/vehicle_skin.h"

class BotController;

// The opponent's look: a body and wheels drawn at random from what the player could have
// unlocked by the current level, put on the opponent's rig on its layers. Lives on the opponent's
// rig for the whole run; its BotController calls it at start and the race controller before every
// fifth level and the drag race. It owns the body object it created.
class BotSkin : public VehicleSkin {
public:
    BotController* botController = nullptr;

    static void Describe(Fields<BotSkin>& f);

    void SetWheelsSkin() override;

    // The body template's resource name for a draw on `level` (takes one random number).
    static const char* DrawBody(int level);
    // The wheel mesh number 1..6 for a draw on `level` (takes one random number).
    static int DrawWheelMesh(int level);

    static constexpr int BodyLayer = 18;
    static constexpr int WheelsLayer = 19;
    static constexpr int PartsLayer = 21;

protected:
    VehicleRig* Rig() const override;
    const char* BodyResource() override;
    BodyFitting Fitting() const override;
};
