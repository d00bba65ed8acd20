#include "platform/audio/audio_clip.h"

#include <utility>

#include "platform/engine/log.h"

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), data_(std::move(samples)) {
    if (channels != 1 && channels != 2)
        Log::Error("audio clip '" + name_ + "': " + std::to_string(channels) + " channels, read as mono");
    // A stray trailing value of a stereo clip would make the last frame half-read.
    data_.resize(data_.size() / channels_ * channels_);
    frames_ = static_cast<int>(data_.size() / channels_);
}
