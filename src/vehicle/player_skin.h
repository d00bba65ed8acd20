#pragma once

#include <memory>
#include <string>

#include "platform/render/mesh.h"
#include "platform/scene/field_registry.h"
#include "vehicle/vehicle_skin.h"

class EngineSound;
class PlayerController;
class WheelsMorph;

// The player's visible body and wheels: loads the body the garage selected from its template,
// fits it on the rig and wires its effects, dirt texture, breakable parts and upgrade parts into
// the rig. Lives on the player's vehicle rig for the whole run; the rig's PlayerController calls
// it at start and on every reset. It owns the body object it created.
class PlayerSkin : public VehicleSkin {
public:
    PlayerController* playerController = nullptr;
    // The seventh wheel type only the player can fit.
    std::shared_ptr<Mesh> wheel_7_mesh;
    WheelsMorph* wheelsMorph = nullptr;
    // The rig's engine sound, which takes the selected engine's layer set.
    EngineSound* engineSound = nullptr;

    static void Describe(Fields<PlayerSkin>& f);

    void Init() override;
    void SetBodySkin() override;
    void SetWheelsSkin() override;
    // The upgrade parts of the body and the selected engine's part and sound.
    void UpdateUpgradeable();
    // The selected engine's sound on the rig's engine sound (audio/EngineSet1 ..), once per change.
    void SetEngineSound();

    // The body template's resource name for a garage address; "Body_DodgeTruck" outside the table.
    static const char* BodyResourceName(int group, int index);
    // The wheel type id (0..6: mesh 1..7) for a garage address; 0 outside the table.
    static int WheelMeshId(int group, int index);
    // The engine-sound layer set template of a garage engine, numbered as its part.
    static std::string EngineSoundName(int group, int index);

protected:
    std::shared_ptr<Mesh>* MeshSlot(int id) override;
    VehicleRig* Rig() const override;
    const char* BodyResource() override;
    BodyFitting Fitting() const override;

private:
    std::string engineSoundShown_;
};
