// Scene-wide lighting the renderer applies to every camera: ambient light, linear
// fog, the sky (colours, clouds, the haze that melts far ground into it) and the sun's shadows. Class-level, as the engine's RenderSettings; reset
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
    // Share of the sky the clouds cover, 0..1.
    static inline float cloudCover = 0.45f;
    // Under a sky, what lies beyond the start fades into the horizon colour by the end.
    static inline float hazeStartDistance = 90;
    static inline float hazeEndDistance = 650;
    // The sun's shadow map covers this far into each camera's view; strength 1 leaves only ambient light in shadow.
    static inline bool shadows = true;
    static inline float shadowDistance = 45;
    static inline float shadowStrength = 0.8f;

    static void Reset();
};
