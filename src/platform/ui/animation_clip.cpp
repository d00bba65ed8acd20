/*
 * Turns a clip's JSON into an AnimationClip and keeps one shared, read-only copy per name. Load
 * looks in the cache, then checks the name, reads the file and passes the JSON to FromJson, and
 * stores the clip only when all of that succeeded. Register puts a ready clip into the same cache,
 * where Load finds it without touching the disk. Holders keep their clip through its shared_ptr,
 * even after its cache entry is replaced or cleared.
 */
#include "platform/ui/animation_clip.h"

#include <map>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/scene/json_file.h"

namespace {

// Built on first use, so it is ready even for a call made during static initialisation. The map
// has no lock: calls that use it must not overlap across threads.
std::map<std::string, std::shared_ptr<const AnimationClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
    return cache;
}

// axis is the index Animation::Sample uses into the vector; the alpha rows carry a 0 that it does
// not read.
struct PropertyName {
    const char* name;
    AnimationProperty property;
    int axis;
};

// Property names of the file form, by what they drive.
constexpr PropertyName kProperties[] = {
    {"position.x", AnimationProperty::Position, 0}, {"position.y", AnimationProperty::Position, 1},
    {"position.z", AnimationProperty::Position, 2}, {"rotation.x", AnimationProperty::Rotation, 0},
    {"rotation.y", AnimationProperty::Rotation, 1}, {"rotation.z", AnimationProperty::Rotation, 2},
    {"scale.x", AnimationProperty::Scale, 0},       {"scale.y", AnimationProperty::Scale, 1},
    {"scale.z", AnimationProperty::Scale, 2},       {"graphicAlpha", AnimationProperty::GraphicAlpha, 0},
    {"groupAlpha", AnimationProperty::GroupAlpha, 0},
};

}  // namespace

// Parses into a local clip and moves it to `out` at the very end, so a failure leaves `out` as it
// was. The comma in the return statements first sets the message, then yields false.
bool AnimationClip::FromJson(const nlohmann::json& j, const std::string& name, AnimationClip& out,
                             std::string& error) {
    if (!j.is_object()) return error = "expected an object", false;
    AnimationClip clip;
    clip.name = name;
    if (j.contains("wrap")) {
        const auto& w = j["wrap"];
        // A value that is not a string equals neither word and so ends in the error below.
        if (w == "once") clip.wrap = AnimationWrap::Once;
        else if (w == "loop") clip.wrap = AnimationWrap::Loop;
        else return error = "wrap: expected \"once\" or \"loop\"", false;
    }
    if (!j.contains("tracks") || !j["tracks"].is_array()) return error = "tracks: expected an array", false;
    float lastKey = 0;
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
        const auto& t = j["tracks"][i];
        const std::string where = "tracks[" + std::to_string(i) + "]";
        if (!t.is_object()) return error = where + ": expected an object", false;
        AnimationTrack track;
        if (t.contains("path")) {
            if (!t["path"].is_string()) return error = where + ".path: expected a string", false;
            track.path = t["path"].get<std::string>();
        }
        if (!t.contains("property") || !t["property"].is_string())
            return error = where + ".property: expected a property name", false;
        const std::string property = t["property"].get<std::string>();
        bool known = false;
        for (const PropertyName& p : kProperties)
            if (property == p.name) {
                track.property = p.property;
                track.axis = p.axis;
                known = true;
            }
        if (!known) return error = where + ".property: unknown property \"" + property + "\"", false;
        if (!t.contains("curve")) return error = where + ".curve: missing", false;
        std::string curveError;
        if (!Curve::FromJson(t["curve"], track.curve, curveError)) return error = where + ".curve: " + curveError, false;
        // Curves ending at 0.3 and 0.5 give 0.5. back() is the latest key only if the curve's keys
        // are in time order.
        if (!track.curve.keys.empty()) lastKey = std::max(lastKey, track.curve.keys.back().time);
        clip.tracks.push_back(std::move(track));
    }
    clip.length = lastKey;
    // A written length wins over the derived one even when shorter: 0.4 with a last key at 0.5
    // means playback never reaches that key.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0)
            return error = "length: expected a number of seconds, 0 or more", false;
        clip.length = j["length"].get<float>();
    }
    out = std::move(clip);
    return true;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
    auto& cache = Cache();
    // Comes before the name check, so a registered clip is found even under a name that check
    // would refuse.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Names come from content and scenes; keep them inside the animations folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::Error("animation '" + name + "': not a valid clip name");
        return nullptr;
    }
    const std::string path = Application::contentPath + "/animations/" + name + ".json";
    nlohmann::json j;
    std::string error;
    // Failures are not cached: each call for a bad file reads and logs again, and a corrected file
    // loads without ClearCache.
    if (!JsonFile::Read(path, j, error)) {
        Log::Error("animation '" + name + "': " + error);
        return nullptr;
    }
    AnimationClip clip;
    if (!FromJson(j, name, clip, error)) {
        Log::Error(path + ": " + error);
        return nullptr;
    }
    auto shared = std::make_shared<const AnimationClip>(std::move(clip));
    cache[name] = shared;
    return shared;
}

void AnimationClip::Register(AnimationClip clip) {
    // Copied first because the right side of the assignment is evaluated before the map lookup,
    // when `clip` has already been moved from.
    std::string name = clip.name;
    Cache()[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

// File clips are read again on the next Load; registered ones are gone until registered again.
void AnimationClip::ClearCache() { Cache().clear(); }
