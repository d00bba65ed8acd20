#pragma once

// The engine clock, read by every component as Time::deltaTime and friends.
// The World's frame loop is the only writer; the values are class-level because
// the game reads them from anywhere, as it would from the engine it was written for.

class Time {
public:
    static inline float deltaTime = 0;          // scaled frame time; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;          // read once at the start of each frame
    static inline float time = 0;               // scaled seconds since start; fixed time inside FixedUpdate
    static inline float unscaledTime = 0;
    static inline float fixedTime = 0;
    static inline float smoothDeltaTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};
