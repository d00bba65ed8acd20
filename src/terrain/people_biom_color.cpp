/*
 * Applies one of two fixed looks to the crowd materials, the global fog and the camera background.
 */
#include "terrain/people_biom_color.h"

#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

void PeopleBiomColor::Describe(Fields<PeopleBiomColor>& f) {
    f("cam", &PeopleBiomColor::cam);
    f("materialsPeople", &PeopleBiomColor::materialsPeople);
    f.Method("SetColorPeopleBiom", &PeopleBiomColor::SetColorPeopleBiom);
}

void PeopleBiomColor::SetColorPeopleBiom(int biomIndex) {
    // Only 3 selects the lava look; 0, negative and unknown numbers all fall to daylight.
    const BiomLook& look = biomIndex == LavaBiom ? kLava : kDaylight;
    for (const auto& material : materialsPeople)
        if (material) material->SetFloat("_Intensity", look.intensity);
    RenderSettings::fogColor = look.fog;
    if (Camera* target = cam ? cam : Camera::main()) target->backgroundColor = look.background;
}
