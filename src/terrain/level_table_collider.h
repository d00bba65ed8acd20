#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class BoxCollider;
class Rigidbody;

// A roadside table that hangs in place until something hits it, then falls, and half a second
// later stops colliding with the cars (layer 15) so its pieces never trip them. In level scenes.
class LevelTableCollider : public Component {
public:
    Rigidbody* rb = nullptr;
    BoxCollider* bc = nullptr;

    static void Describe(Fields<LevelTableCollider>& f);

    void OnCollisionEnter(const Collision& collision) override;

    static constexpr int FallenLayer = 15;
    static constexpr float SecondsToFallenLayer = 0.5f;
};
