// The process-wide table of clips by name: the engine loops, interface and track sounds and the
// music, registered on the first Get as recipes that synthesise each clip the first time its
// samples are read (so a run that mixes nothing makes none); tests may Add their own. Clips live
// until the process ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/field_codec.h"

class AudioClips {
public:
    // Registers the default clips once; later calls do nothing.
    static void RegisterDefaults();
    // Null when no clip has that name.
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    // Replaces a clip of the same name.
    static void Add(std::shared_ptr<AudioClip> clip);
    static std::vector<std::string> Names();
};

// A clip field reads from a scene file as the clip's name, or null for none.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& v, ReadContext&, std::string& error) {
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return error = "expected an audio clip name or null, got " + field_detail::TypeOf(j), false;
        std::shared_ptr<AudioClip> clip = AudioClips::Get(j.get<std::string>());
        if (!clip) return error = "no audio clip named \"" + j.get<std::string>() + "\"", false;
        v = std::move(clip);
        return true;
    }
    static Json Write(const std::shared_ptr<AudioClip>& v) { return v ? Json(v->name()) : Json(nullptr); }
};
