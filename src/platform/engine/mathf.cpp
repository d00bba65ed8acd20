#include "platform/engine/math.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <initializer_list>

// Mathf: the engine's scalar helpers, with its rounding, clamping and angle rules.

namespace {

// Float-to-int the way x86 does it (what the engine's values come out as): NaN and out-of-range
// give INT_MIN rather than undefined behaviour.
int ToInt(double whole) {
    if (!(whole >= -2147483648.0 && whole < 2147483648.0)) return INT_MIN;
    return static_cast<int>(whole);
}

}  // namespace

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0;
    return Clamp01((value - a) / (b - a));
}

// Checked in this order so a reversed range behaves as the engine's does.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
// nearbyint in the default rounding mode takes halves to even, as the engine does.
float Mathf::Round(float f) { return std::nearbyint(f); }
int Mathf::RoundToInt(float f) { return ToInt(std::nearbyint(static_cast<double>(f))); }
int Mathf::FloorToInt(float f) { return ToInt(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return ToInt(std::ceil(static_cast<double>(f))); }
float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }

float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Abs(float f) { return std::fabs(f); }

float Mathf::Min(std::initializer_list<float> values) { return values.size() == 0 ? 0 : std::min(values); }
float Mathf::Max(std::initializer_list<float> values) { return values.size() == 0 ? 0 : std::max(values); }
int Mathf::Min(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::min(values); }
int Mathf::Max(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::max(values); }

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(ApproximatelyRelative * std::max(std::fabs(a), std::fabs(b)), ApproximatelyAbsolute);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A critically damped spring, integrated with the engine's rational approximation of exp.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target. Resting there means no velocity (the engine divides 0 by the
    // frame time, which turns into NaN on a paused frame).
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
float Mathf::Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Mathf::Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Mathf::Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float f) { return static_cast<float>(std::exp(static_cast<double>(f))); }
float Mathf::Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
float Mathf::Log(float f, float base) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(base)));
}
float Mathf::Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

// Zero and negatives are not powers of two (the engine's bit trick says 0 is).
bool Mathf::IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// The smallest power of two >= value; 0 for value <= 0, capped at 2^30.
int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 1 << 30;
    int p = 1;
    while (p < value) p <<= 1;
    return p;
}

// Ties go up, as the engine's do (3 -> 4, 6 -> 8).
int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value >= (1 << 30)) return 1 << 30;
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    return value - prev < next - value ? prev : next;
}

namespace {

// A fixed shuffle of 0..255, repeated, so the noise is the same on every run.
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<int, 256> v{};
    for (int i = 0; i < 256; ++i) v[i] = i;
    uint32_t s = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        s = s * 1664525u + 1013904223u;
        int j = static_cast<int>((s >> 8) % static_cast<uint32_t>(i + 1));
        int t = v[i];
        v[i] = v[j];
        v[j] = t;
    }
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 512; ++i) p[i] = static_cast<uint8_t>(v[i & 255]);
    return p;
}

constexpr std::array<uint8_t, 512> kPermutation = MakePermutation();

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double Gradient(int hash, double x, double y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// The lattice cell of a coordinate, wrapped to 0..255 without overflowing for huge inputs.
int Cell(double floored) {
    double c = std::fmod(floored, 256.0);
    if (c < 0) c += 256.0;
    return static_cast<int>(c) & 255;
}

}  // namespace

float Mathf::PerlinNoise(float xf, float yf) {
    double x = xf, y = yf;
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double fx = std::floor(x), fy = std::floor(y);
    int xi = Cell(fx), yi = Cell(fy);
    x -= fx;
    y -= fy;
    double u = Fade(x), v = Fade(y);
    const auto& p = kPermutation;
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    double bottom = Gradient(aa, x, y) + u * (Gradient(ba, x - 1, y) - Gradient(aa, x, y));
    double top = Gradient(ab, x, y - 1) + u * (Gradient(bb, x - 1, y - 1) - Gradient(ab, x, y - 1));
    double n = bottom + v * (top - bottom);
    return Clamp01(static_cast<float>(0.5 + 0.5 * n));
}
