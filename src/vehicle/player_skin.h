#pragma once

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"
#include "platform/scene/field_registry.h"

class BodyDestroyer;
class MeshRenderer;
class ParticleSpraySystem;
class PlayerController;
class UpgradeableCar;
class WheelsMorph;

// The player's visible body and wheels: loads the body the garage selected from its template,
// fits it on the rig and wires its effects, dirt texture, breakable parts and upgrade parts into
// the rig. Lives on the player's vehicle rig for the whole run; the rig's PlayerController calls
// it at start and on every reset. It owns the body object it created.
class PlayerSkin : public Component {
public:
    PlayerController* playerController = nullptr;
    ParticleSpraySystem* particleSpraySystem = nullptr;
    GameObject* standartSkin = nullptr;
    // Unset meshes are taken from the wheel templates (wheels/Wheel1 .. wheels/Wheel7).
    std::shared_ptr<Mesh> wheel_1_mesh;
    std::shared_ptr<Mesh> wheel_2_mesh;
    std::shared_ptr<Mesh> wheel_3_mesh;
    std::shared_ptr<Mesh> wheel_4_mesh;
    std::shared_ptr<Mesh> wheel_5_mesh;
    std::shared_ptr<Mesh> wheel_6_mesh;
    std::shared_ptr<Mesh> wheel_7_mesh;
    std::array<MeshRenderer*, 4> wheels{};
    // 0 and 1 front, 2 and 3 rear.
    std::array<GameObject*, 4> wheelsBase{};
    GameObject* currentBody = nullptr;
    BodyDestroyer* bodyDestroyer = nullptr;
    UpgradeableCar* upgradeableCar = nullptr;
    WheelsMorph* wheelsMorph = nullptr;

    static void Describe(Fields<PlayerSkin>& f);

    void Init();
    void SetBodySkin();
    void SetWheelsSkin();
    void UpdateUpgradeable();
    void SetBodyDestroyerStopActivate();
    void SetBodyDestroyerFinishActivate();
    void SetBodyDestroyerReset();

    // The body template's resource name for a garage address; "Body_DodgeTruck" outside the table.
    static const char* BodyResourceName(int group, int index);
    // The wheel type id (0..6: mesh 1..7) for a garage address; 0 outside the table.
    static int WheelMeshId(int group, int index);

private:
    std::shared_ptr<Mesh> WheelMesh(int id);
};
