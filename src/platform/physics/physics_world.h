#pragma once

#include <memory>
#include <vector>

#include "platform/engine/world.h"
#include "platform/engine/world_system.h"
#include "platform/physics/raycast_hit.h"

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;

// The physics of one running game: owns the Bullet world and every Bullet object
// behind the Rigidbody, Collider and Joint components. Created by the app (or a
// test) right after its World, which adds it as a system; it must not outlive that
// World. Each fixed step: follow moved transforms, run the wheels, integrate
// forces and drag, step Bullet once, write poses back, break joints, then send
// trigger and collision callbacks.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Instance() { return instance_; }

    SystemSlot slot() const override;
    void FixedStep(float dt) override;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) const;
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers) const;

    // Used by the components while they are enabled.
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Joint* joint);
    void Remove(Joint* joint);
    void Rebuild(Joint* joint);
    void Teleport(Rigidbody* body, Vector3 position, Quaternion rotation);
    void Wake(Rigidbody* body);
    void Sleep(Rigidbody* body);
    bool IsSleeping(const Rigidbody* body) const;
    int WheelCount(const Rigidbody* body) const;
    // 1 / effective mass of the body at a world point along a direction.
    float InverseMassAt(const Rigidbody* body, Vector3 point, Vector3 direction) const;
    void GetBounds(const Collider* collider, Vector3& min, Vector3& max) const;
    // The layer matrix changed: pairs are filtered anew.
    void RefreshLayerFilters();

    struct State;

private:
    // The phases of FixedStep, in its order (physics_world_step.cpp).
    void FollowMovedTransforms(float dt);
    void RunWheels(float dt);
    void IntegrateForces(float dt);
    void ApplyHingeLimits();
    void WritePosesBack();
    void MeasureAndBreakJoints();
    void Deliver();  // trigger, then collision callbacks (physics_world_contacts.cpp)
    static bool Pushed(const Rigidbody& rb);
    void Refresh() const;

    static inline PhysicsWorld* instance_ = nullptr;
    World* world_;
    std::unique_ptr<State> state_;
};
