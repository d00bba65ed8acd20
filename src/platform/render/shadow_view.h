// Where the sun's shadow map looks: an orthographic view along the light that holds the sphere
// around the first `distance` metres of a camera's view, its centre moved in whole texels so that
// the shadows' edges stand still while the camera glides. Plain maths, made by the renderer each
// frame for each camera it lights; usable headless.
#pragma once

#include "platform/engine/math.h"

struct ShadowView {
    Matrix4x4 viewProjection;  // world to the map's clip space (x, y, z in -1..1)
    float texelSize = 0;       // metres one texel of the map covers
    float radius = 0;          // of the sphere the map holds

    // `eye`, `forward`: the camera's place and unit view direction; `fieldOfView` vertical, degrees;
    // `lightDirection` the way the light shines; `resolution` texels along each side of the map.
    // Casters up to `reach` metres beyond the sphere towards the light still cast into it.
    static ShadowView Fit(Vector3 eye, Vector3 forward, float fieldOfView, float aspect, float nearClip,
                          float distance, Vector3 lightDirection, int resolution, float reach = 80);
};
