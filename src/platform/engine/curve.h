// A curve of keys evaluated by time (the engine's animation curve): Hermite segments, steps on
// infinite tangents, weighted Bezier segments, and clamp / loop / ping-pong outside the keys.
// A plain value: components hold them as tuning fields, read from content JSON by the scene loader.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class Curve {
public:
    struct Keyframe {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
        // Weights are fractions of the segment's duration; 1/3 makes the Bezier equal the Hermite.
        float inWeight = 1.0f / 3, outWeight = 1.0f / 3;
        bool weightedIn = false, weightedOut = false;
    };
    enum class WrapMode { Clamp, Loop, PingPong };

    std::vector<Keyframe> keys;
    WrapMode preWrap = WrapMode::Clamp;
    WrapMode postWrap = WrapMode::Clamp;

    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

    // No keys: 0. One key: its value. Keys are expected in time order.
    float Evaluate(float t) const;

    // Inserts in time order with smooth tangents (the slopes to its neighbours); returns the new
    // key's index, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys.size()); }

    // A single key when t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float v);
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Content form. `j` may be
    //   {"keys": [...], "pre": "clamp"|"loop"|"pingpong", "post": ...} (pre and post optional),
    //   a bare array of keys, or a bare number (a constant curve).
    // A key is [t, v, in, out], [t, v, in, out, inWeight, outWeight] (weighted), [t, v] (tangents
    // from the neighbouring slopes), or {"t", "v", "in", "out", "inWeight", "outWeight"} with only
    // t and v required. A tangent may be "inf" or "-inf" (a step). Keys must be in strictly
    // increasing time order. On failure `out` is untouched and `error` names the key (counted from
    // 0) and what is wrong.
    static bool FromJson(const nlohmann::json& j, Curve& out, std::string& error);
    nlohmann::json ToJson() const;
};
