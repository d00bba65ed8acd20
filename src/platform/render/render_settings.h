// Scene-wide lighting the renderer applies to every camera: ambient light, linear
// fog and the sky colours. Class-level, as the engine's RenderSettings; reset
// between test runs through Statics. Scene files set them on the Light component (class-level fields).
#pragma once

#include "platform/engine/math.h"

class RenderSettings {
public:
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    // A camera that clears to the sky draws a vertical blend of these.
    static inline Color skyColor{0.36f, 0.58f, 0.86f, 1};
    static inline Color skyHorizonColor{0.78f, 0.86f, 0.93f, 1};

    static void Reset();
};
