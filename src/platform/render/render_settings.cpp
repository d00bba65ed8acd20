/*
 * Puts the scene-wide lighting back to its defaults; the values repeat the header's initialisers,
 * so change both together.
 */
#include "platform/render/render_settings.h"

#include "platform/engine/statics.h"

void RenderSettings::Reset() {
    ambientLight = {0.212f, 0.227f, 0.259f, 1};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogStartDistance = 0;
    fogEndDistance = 300;
    skyColor = {0.36f, 0.58f, 0.86f, 1};
    skyHorizonColor = {0.78f, 0.86f, 0.93f, 1};
    cloudCover = 0.45f;
    hazeStartDistance = 90;
    hazeEndDistance = 650;
    shadows = true;
    shadowDistance = 45;
    shadowStrength = 0.8f;
}

namespace {
// Runs during static initialisation; the bool exists to hold the call.
const bool registered = Statics::Register(&RenderSettings::Reset);
}
