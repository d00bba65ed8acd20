#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/raycast_hit.h"

// The class-level face of physics the game calls from anywhere: gravity, ray
// casts and the 32-layer collision matrix. Queries go to the running
// PhysicsWorld; the matrix and gravity are process-wide and reset with Statics.
class Physics {
public:
    static inline Vector3 gravity{0, -9.81f, 0};
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    // What "UseGlobal" means for queries.
    static inline bool queriesHitTriggers = true;

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray passes into, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Layers whose colliders a collider on this layer touches.
    static int CollisionMask(int layer);

    // Names the layers and fills the matrix from a content file (see
    // content/physics/layers.json). On failure nothing changes and error says why.
    static bool LoadLayers(const std::string& path, std::string& error);

    static void Reset();

private:
    static inline unsigned ignoreMatrix_[32] = {};
};
