#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Transform;

// Stands the spectators of a level on its crowd points in a random order when the level
// starts, all turned to the track. In level scenes on the crowd; lives with it. The level must
// give at least as many points as people: the ones without a point stay where they were.
class PeopleCrowdShuffle : public Component {
public:
    Transform* peopleGroup = nullptr;
    Transform* pointGroup = nullptr;
    std::vector<Transform*> people;
    std::vector<Transform*> peoplePoint;

    static void Describe(Fields<PeopleCrowdShuffle>& f);

    void Start() override;

    static constexpr float FacingYaw = 135;
};
