#pragma once
// The container of the process-wide service objects: keeps its object (a scene root) and everything
// under it alive across scene loads and unloads. Placed on the services root by a scene; lives for
// the whole run.

#include "platform/engine/component.h"

class ServicesFolder : public Component {
public:
    void Awake() override;
};
