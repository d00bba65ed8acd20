#pragma once

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"
#include "vehicle/body_fitting.h"

class BodyDestroyer;
class MeshRenderer;
class ParticleSpraySystem;
class UpgradeableCar;
class VehicleRig;

// The visible body and wheels of a vehicle rig: puts the body template its rig is given on the rig,
// hands the body to the rig, keeps the body's breakable and upgrade parts and caches the wheel
// meshes. Never created itself: PlayerSkin and BotSkin choose the body and wheels and live on their
// rigs for the whole run. It owns the body object it created.
class VehicleSkin : public Component {
public:
    ParticleSpraySystem* particleSpraySystem = nullptr;
    GameObject* standartSkin = nullptr;
    // Unset meshes are taken from the wheel templates (wheels/Wheel1 ..).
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

    static void Describe(Fields<VehicleSkin>& f);

    virtual void Init();
    virtual void SetBodySkin();
    virtual void SetWheelsSkin() = 0;
    void SetBodyDestroyerStopActivate();
    void SetBodyDestroyerFinishActivate();
    void SetBodyDestroyerReset();

protected:
    // The wheel mesh of type id (mesh id + 1), taken from its template the first time.
    std::shared_ptr<Mesh> WheelMesh(int id);
    // Where the mesh of type id is kept.
    virtual std::shared_ptr<Mesh>* MeshSlot(int id);

    // The rig the body goes on; the skin's own object when there is none.
    virtual VehicleRig* Rig() const = 0;
    // The body template's resource name for the next body.
    virtual const char* BodyResource() = 0;
    // How the body sits on this rig.
    virtual BodyFitting Fitting() const = 0;
};
