#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine/math.h"

class BobySkinParameter;
class BodyDestroyer;
class GameObject;
class ParticleSpraySystem;
class Transform;
class UpgradeableCar;

// Puts a body template on a vehicle rig, the same way for the player's rig and the opponent's:
// created off to the side, placed at the rig's body pose, its smoke and fire handed to the rig's
// sprays, its parts sharing one material, its breakable parts wired to the rig and the wheel
// mounts moved under its axles. What differs between the rigs is in the fields.
struct BodyFitting {
    Vector3 spawnPosition;        // where a fresh body is created before it is placed on the rig
    bool playerParts = true;      // the breakable parts fly off on the player's layer, or the opponent's
    bool upgradeable = false;     // the body's upgrade parts are shown
    // Runs on the new body once it sits on the rig, before anything of it is wired.
    std::function<void(GameObject*)> prepare;

    struct Fitted {
        GameObject* body = nullptr;
        BobySkinParameter* parameter = nullptr;
        BodyDestroyer* destroyer = nullptr;
        UpgradeableCar* upgradeable = nullptr;
    };

    // Replaces `current` by a body of cars/<resource>. A template that cannot be read changes nothing;
    // a body that cannot be created leaves the rig without one. Both are content errors, reported by
    // the template loader (the run ends on them); `body` is null then.
    Fitted Fit(const char* resource, Transform* vehicle, GameObject*& current,
               const std::array<GameObject*, 4>& wheelsBase, ParticleSpraySystem* sprays) const;

    // Half the distance between the left and right wheel mounts under a body.
    static float HalfTrack(const char* resource);
};
