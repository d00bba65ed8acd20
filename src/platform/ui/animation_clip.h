#pragma once
// A named animation: curves over time for local position, rotation (Euler degrees) and scale
// channels, a graphic's colour alpha and a canvas group's alpha, of the object playing it or of
// objects below it by path. Loaded from content/animations/NAME.json and shared read-only by every
// Animation that plays it; the cache lives as long as the process.
//
// File form:
//   {"length": 0.5,                    // seconds; the last key of any curve when left out
//    "wrap": "once",                   // or "loop"
//    "tracks": [{"path": "", "property": "scale.x", "curve": [[0, 1], [0.5, 1.2]]},
//               {"path": "Icon", "property": "graphicAlpha", "curve": {...}}]}
// Properties: position.x/y/z, rotation.x/y/z, scale.x/y/z, graphicAlpha, groupAlpha.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/curve.h"

enum class AnimationProperty { Position, Rotation, Scale, GraphicAlpha, GroupAlpha };
enum class AnimationWrap { Once, Loop };

struct AnimationTrack {
    std::string path;  // below the animated object; empty for the object itself
    AnimationProperty property = AnimationProperty::Position;
    int axis = 0;      // x, y, z for the vector properties
    Curve curve;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    AnimationWrap wrap = AnimationWrap::Once;
    std::vector<AnimationTrack> tracks;

    // On failure `error` names the track (counted from 0) and the field.
    static bool FromJson(const nlohmann::json& j, const std::string& name, AnimationClip& out, std::string& error);

    // The clip NAME from the content folder, read once; null (with an error line naming the file)
    // when it is missing or malformed.
    static std::shared_ptr<const AnimationClip> Load(const std::string& name);
    // Makes a clip known under its name without a file (generated clips, tests).
    static void Register(AnimationClip clip);
    static void ClearCache();
};
