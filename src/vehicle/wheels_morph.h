#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/field_registry.h"

class MeshRenderer;
class ParticleSystem;
class WheelCollider;

// Burns the player's tyres in a lava swamp: they darken over five seconds, then their mesh morphs
// from the smooth to the burnt shape over ten seconds while the wheels shrink. Sits on the
// player's rig for the whole run; the rig starts and stops it, the skin loader picks the wheel type.
class WheelsMorph : public Component {
public:
    // Smooth and burnt shape of each wheel type, equal in vertex count and order. Unset ones are
    // taken from the wheel templates.
    std::shared_ptr<Mesh> wheelSmooth_1, wheelSmooth_2, wheelSmooth_3, wheelSmooth_4, wheelSmooth_5,
        wheelSmooth_6, wheelSmooth_7;
    std::shared_ptr<Mesh> wheelBurn_1, wheelBurn_2, wheelBurn_3, wheelBurn_4, wheelBurn_5, wheelBurn_6,
        wheelBurn_7;
    std::shared_ptr<Mesh> baseMesh;
    std::shared_ptr<Mesh> morphMesh;
    // The working copy the four wheels show while deforming.
    std::shared_ptr<Mesh> completeMesh;
    std::vector<Vector3> baseVertices;
    std::vector<Vector3> morphVertices;
    std::vector<Vector3> completeVertices;
    MeshRenderer* carWheelFL = nullptr;
    MeshRenderer* carWheelFR = nullptr;
    MeshRenderer* carWheelRL = nullptr;
    MeshRenderer* carWheelRR = nullptr;
    // The parents of the four visual wheels, and the mud effect on child 4 of each.
    std::array<WheelCollider*, 4> wheelColliders{};
    std::array<ParticleSystem*, 4> mudShapes{};
    std::shared_ptr<Material> materialWheel;
    Color startColor = Color::white;
    bool active = false;
    bool timerActive = false;
    float timer = 0;
    float timerMorph = 0;
    int index = 0;

    static void Describe(Fields<WheelsMorph>& f);

    void Init(std::shared_ptr<Mesh> passedMesh, int ID);
    void SetWheelMaterial(std::shared_ptr<Material> matWheel);
    void Play();
    void Stop();

    void Update() override;

    static constexpr float WheelRadius = 0.9f;
    static constexpr float BurntWheelRadius = 0.8f;
    static constexpr float MudShapeRadius = 0.62f;
    static constexpr float BurntMudShapeRadius = 0.5f;
    static constexpr Color BurntColor{0.057f, 0.046f, 0.046f, 1};

    // Wheel type id 0..6 from its template (wheels/Wheel1 .. wheels/Wheel7): the root's mesh is
    // the smooth shape, the child "Burnt" carries the burnt one. Null with an error line otherwise.
    static std::shared_ptr<Mesh> TemplateMesh(int id, bool burnt);

private:
    std::array<MeshRenderer*, 4> CarWheels() const;
    void CollectWheels();
    void ApplyMorph();
    std::shared_ptr<Mesh>& Smooth(int id);
    std::shared_ptr<Mesh>& Burn(int id);
};
