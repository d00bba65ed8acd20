/*
 * Replaces the materials of three sets of renderers once, at Start; the plain and wet sets are
 * lists, the water is a single renderer.
 */
#include "finish/end_multiplier_material_changer.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/field_registry.h"

void EndMultiplierMaterialChanger::Describe(Fields<EndMultiplierMaterialChanger>& f) {
    f("levelConnector", &EndMultiplierMaterialChanger::levelConnector);
    f("standartMaterial", &EndMultiplierMaterialChanger::standartMaterial);
    f("wetMaterial", &EndMultiplierMaterialChanger::wetMaterial);
    f("waterMaterial", &EndMultiplierMaterialChanger::waterMaterial);
    f("objForStandart", &EndMultiplierMaterialChanger::objForStandart);
    f("objForWet", &EndMultiplierMaterialChanger::objForWet);
    f("objForWater", &EndMultiplierMaterialChanger::objForWater);
}

// Null entries in the lists are skipped, so one missing renderer does not keep the rest from their
// material.
void EndMultiplierMaterialChanger::Start() {
    // A renderer is never left without a material: an unset one keeps its own.
    for (MeshRenderer* r : objForStandart)
        if (r && standartMaterial) r->material = standartMaterial;
    // Each set depends only on its own material: without a wet one, the plain and water sets are
    // still changed.
    for (MeshRenderer* r : objForWet)
        if (r && wetMaterial) r->material = wetMaterial;
    if (objForWater && waterMaterial) objForWater->material = waterMaterial;
}
