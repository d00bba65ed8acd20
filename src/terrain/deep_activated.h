#pragma once

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class LevelDeepSystem;

// A collision surface of a level that keeps the mud floor active while a body
// tagged "Tire" touches it. Placed in the level scene; lives with it.
class DeepActivated : public Component {
public:
    LevelDeepSystem* levelDeepSystem = nullptr;
    bool activateSystem = false;

    static void Describe(Fields<DeepActivated>& f);

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
};
