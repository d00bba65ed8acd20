// The game's one random stream (the engine's static Random): xoshiro128** behind static members.
// Seeded by the app from --seed or the clock; before that it runs as if InitState(0) had been
// called, so every run without a seed is the same. Main thread only.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

class Random {
public:
    struct State {
        uint32_t s[4];
    };

    static void InitState(uint32_t seed);
    // Save and restore the stream, e.g. to replay a sequence.
    static State GetState();
    static void SetState(const State& state);

    // 0..1, both ends included.
    static float value();
    // min .. max - 1; min when equal; max + 1 .. min when max < min (as the engine does).
    static int Range(int min, int max);
    // min .. max, both ends included.
    static float Range(float min, float max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniformly distributed over all rotations.
    static Quaternion rotation();

    // The raw 32-bit output, for callers that need bits rather than a range.
    static uint32_t NextUInt();
};
