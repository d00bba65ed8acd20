// One sound as float samples at the mixer's rate (44100 Hz), mono or stereo interleaved.
// Made by the clip registry or by tests; shared by every source and voice that plays it. A
// registry clip knows its length from the start and makes its samples from its recipe the first
// time they are read, so a run that hears nothing (headless) makes none. Immutable once its
// samples exist, so the audio thread may read it freely.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int frequency = 44100;
    // Makes frames * channels values.
    using Recipe = std::function<std::vector<float>()>;

    // samples holds frames * channels values; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    // frames long; the samples come from recipe on first read, cut or padded to that length.
    AudioClip(std::string name, int channels, int frames, Recipe recipe);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Frames (one value per channel each).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / frequency; }
    // Makes the samples first if they are still a recipe.
    const std::vector<float>& data() const;
    // Whether the samples exist yet.
    bool made() const;
    // Channel 1 of a mono clip reads channel 0.
    float Sample(int frame, int channel) const {
        return data()[static_cast<size_t>(frame) * channels_ + (channel % channels_)];
    }

private:
    std::string name_;
    int channels_ = 1;
    int frames_ = 0;
    mutable Recipe recipe_;
    mutable std::once_flag madeOnce_;
    mutable std::vector<float> data_;
    mutable std::atomic<bool> made_ = false;
};
