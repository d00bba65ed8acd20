#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/render/mesh.h"
#include "platform/render/render_field_codecs.h"
#include "platform/scene/field_registry.h"

// A level mesh with a variant for races with the opponent (a wider road, a two-lane gate): picks
// its mesh when the level wakes. Placed beside a MeshRenderer in level scenes; lives with them.
class LevelABObject : public Component {
public:
    bool active = true;
    std::shared_ptr<Mesh> meshForSingleGame;
    std::shared_ptr<Mesh> meshForPvPGame;

    static void Describe(Fields<LevelABObject>& f);

    void Awake() override;
};
