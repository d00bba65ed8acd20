#pragma once

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

class BodyDestroyer;
class BotController;
class MeshRenderer;
class ParticleSpraySystem;
class UpgradeableCar;

// The opponent's look: a body and wheels drawn at random from what the player could have
// unlocked by the current level, put on the opponent's rig on its layers. Lives on the opponent's
// rig for the whole run; its BotController calls it at start and the race controller before every
// fifth level and the drag race. It owns the body object it created.
class BotSkin : public Component {
public:
    BotController* botController = nullptr;
    ParticleSpraySystem* particleSpraySystem = nullptr;
    GameObject* standartSkin = nullptr;
    // Unset meshes are taken from the wheel templates (wheels/Wheel1 .. wheels/Wheel6).
    std::shared_ptr<Mesh> wheel_1_mesh;
    std::shared_ptr<Mesh> wheel_2_mesh;
    std::shared_ptr<Mesh> wheel_3_mesh;
    std::shared_ptr<Mesh> wheel_4_mesh;
    std::shared_ptr<Mesh> wheel_5_mesh;
    std::shared_ptr<Mesh> wheel_6_mesh;
    std::array<MeshRenderer*, 4> wheels{};
    // 0 and 1 front, 2 and 3 rear.
    std::array<GameObject*, 4> wheelsBase{};
    GameObject* currentBody = nullptr;
    BodyDestroyer* bodyDestroyer = nullptr;
    UpgradeableCar* upgradeableCar = nullptr;

    static void Describe(Fields<BotSkin>& f);

    void Init();
    virtual void SetBodySkin();
    virtual void SetWheelsSkin();
    void SetBodyDestroyerStopActivate();
    void SetBodyDestroyerFinishActivate();
    void SetBodyDestroyerReset();

    // The body template's resource name for a draw on `level` (takes one random number).
    static const char* DrawBody(int level);
    // The wheel mesh number 1..6 for a draw on `level` (takes one random number).
    static int DrawWheelMesh(int level);

    static constexpr int BodyLayer = 18;
    static constexpr int WheelsLayer = 19;
    static constexpr int PartsLayer = 21;

private:
    std::shared_ptr<Mesh> WheelMesh(int number);
};
