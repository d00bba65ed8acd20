#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class MeshRenderer;
class ParticleSystem;

// What one car body tells the rig about itself: its exhaust effects, where its axles sit and the
// renderers that share its paint. Sits on the root of each body template and lives with the body.
class BobySkinParameter : public Component {
public:
    ParticleSystem* smokeParticleL = nullptr;
    ParticleSystem* smokeParticleR = nullptr;
    ParticleSystem* fireParticleL = nullptr;
    ParticleSystem* fireParticleR = nullptr;
    std::vector<MeshRenderer*> obj;
    // Z of the axles in the rig's frame.
    float front = 2;
    float rear = -2;

    static void Describe(Fields<BobySkinParameter>& f);

    void Init();
};
