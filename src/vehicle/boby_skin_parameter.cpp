/*
 * Registers a car body's effects, axle positions and part renderers by name, and on Init gives the
 * listed parts the body's own material.
 */
#include "vehicle/boby_skin_parameter.h"

#include "platform/engine/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

void BobySkinParameter::Describe(Fields<BobySkinParameter>& f) {
    f("smokeParticleL", &BobySkinParameter::smokeParticleL);
    f("smokeParticleR", &BobySkinParameter::smokeParticleR);
    f("fireParticleL", &BobySkinParameter::fireParticleL);
    f("fireParticleR", &BobySkinParameter::fireParticleR);
    f("obj", &BobySkinParameter::obj);
    f("front", &BobySkinParameter::front);
    f("rear", &BobySkinParameter::rear);
    f.Method("Init", &BobySkinParameter::Init);
}

// Run it again if the body's renderer gets another material, since the parts keep the one it had
// at the call. Null entries are skipped.
void BobySkinParameter::Init() {
    auto* own = GetComponent<MeshRenderer>();
    if (!own) {
        Log::Error("BobySkinParameter-Init-body has no renderer");
        return;
    }
    // One shared material, so the dirt painted on the body shows on every part that shares it.
    for (MeshRenderer* renderer : obj)
        if (renderer) renderer->material = own->material;
}
