// One sound as float samples at the mixer's rate (44100 Hz), mono or stereo interleaved.
// Made by the clip registry (synthesized at start) or by tests; shared by every source and
// voice that plays it. Immutable once built, so the audio thread may read it freely.
#pragma once

#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int frequency = 44100;

    // samples holds frames * channels values; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Frames (one value per channel each).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / frequency; }
    const std::vector<float>& data() const { return data_; }
    // Channel 1 of a mono clip reads channel 0.
    float Sample(int frame, int channel) const {
        return data_[static_cast<size_t>(frame) * channels_ + (channel % channels_)];
    }

private:
    std::string name_;
    int channels_ = 1;
    int frames_ = 0;
    std::vector<float> data_;
};
