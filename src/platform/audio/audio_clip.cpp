/*
 * Holds a clip's samples, either handed over ready or made once on the first call of data(), with
 * the frame count fixed at construction either way.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <utility>

#include "platform/engine/log.h"

namespace {
// Any count but 2 is read as mono, so the divisions by channels_ cannot meet a zero.
int ChannelsOf(const std::string& name, int channels) {
    if (channels != 1 && channels != 2)
        Log::Error("audio clip '" + name + "': " + std::to_string(channels) + " channels, read as mono");
    return channels == 2 ? 2 : 1;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), data_(std::move(samples)) {
    // Uses name_, as name has been moved from. Stereo data of 7 values is then cut to 6, which is
    // 3 frames.
    channels_ = ChannelsOf(name_, channels);
    // A stray trailing value of a stereo clip would make the last frame half-read.
    data_.resize(data_.size() / channels_ * channels_);
    frames_ = static_cast<int>(data_.size() / channels_);
    std::call_once(madeOnce_, [] {});
    made_ = true;
}

AudioClip::AudioClip(std::string name, int channels, int frames, Recipe recipe)
    : name_(std::move(name)), frames_(std::max(frames, 0)), recipe_(std::move(recipe)) {
    channels_ = ChannelsOf(name_, channels);
}

// Threads that arrive during the making wait in call_once, so none sees half-filled data_.
const std::vector<float>& AudioClip::data() const {
    std::call_once(madeOnce_, [this] {
        if (recipe_) data_ = recipe_();
        // Frees whatever the recipe captured; it is not needed again.
        recipe_ = nullptr;
        size_t expected = static_cast<size_t>(frames_) * channels_;
        // Voices already ran on the announced length: keep it.
        if (data_.size() != expected)
            Log::Error("audio clip '" + name_ + "': made " + std::to_string(data_.size()) + " values, expected " +
                       std::to_string(expected));
        data_.resize(expected, 0.0f);
        made_ = true;
    });
    return data_;
}

bool AudioClip::made() const { return made_; }
