#include "platform/engine/random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix32 spreads one 32-bit seed over the four words (xoshiro must not start all zero).
constexpr Random::State SeedState(uint32_t seed) {
    Random::State state{};
    uint32_t z = seed;
    for (uint32_t& word : state.s) {
        z += 0x9E3779B9u;
        uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) state.s[0] = 1;
    return state;
}

// Constant-initialised, so it is valid even for code running before main.
constinit Random::State gState = SeedState(0);

// Uniform in 0 .. bound - 1 without modulo bias (bound > 0).
uint32_t Below(uint32_t bound) {
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = Random::NextUInt();
        if (r >= threshold) return r % bound;
    }
}

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

uint32_t Random::NextUInt() {
    uint32_t* s = gState.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

void Random::InitState(uint32_t seed) { gState = SeedState(seed); }
Random::State Random::GetState() { return gState; }

void Random::SetState(const State& state) {
    gState = state;
    if ((gState.s[0] | gState.s[1] | gState.s[2] | gState.s[3]) == 0) gState.s[0] = 1;
}

// 24 random bits over 2^24 - 1 steps: exactly representable, and 1 is reachable.
float Random::value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span));
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - Below(span));
}

// Weighted sum rather than min + (max - min) * t so both ends come out exactly.
float Random::Range(float min, float max) {
    float t = value();
    return (1.0f - t) * min + t * max;
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

// Uniform on the sphere: z uniform in -1..1 and the longitude uniform (Archimedes).
Vector3 Random::onUnitSphere() {
    double z = Range(-1.0f, 1.0f);
    double phi = kTwoPi * value();
    double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)), static_cast<float>(z)};
}

// Shoemake's uniform rotation from three uniform numbers.
Quaternion Random::rotation() {
    double u1 = value(), u2 = value(), u3 = value();
    double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
    return Quaternion::Normalize(
        {static_cast<float>(a * std::sin(kTwoPi * u2)), static_cast<float>(a * std::cos(kTwoPi * u2)),
         static_cast<float>(b * std::sin(kTwoPi * u3)), static_cast<float>(b * std::cos(kTwoPi * u3))});
}
