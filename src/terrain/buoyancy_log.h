#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Rigidbody;
class Transform;

// A log floating in a level's water: each of its float points below the surface is pushed up
// harder the deeper it sinks. On the log's rigid body in level scenes; lives with it.
class BuoyancyLog : public Component {
public:
    std::vector<Transform*> _transform;
    Rigidbody* _rb = nullptr;

    static void Describe(Fields<BuoyancyLog>& f);

    void FixedUpdate() override;

    static constexpr float Surface = -0.6f;
    static constexpr float MinForce = 400, MaxForce = 2000;
};
