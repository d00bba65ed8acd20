// Plays voices (a clip, its position, volume, pitch, loop) and mixes them to float stereo at
// 44100 Hz, from SDL's audio thread, or on demand when there is no device. The app opens one at
// start and adds it to the World as a system; sources reach it through Current(). Owns the voices
// and the device; engine objects stay on the main thread, only clips are shared with the mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/world_system.h"

class AudioMixer : public WorldSystem {
public:
    using VoiceId = uint64_t;
    static constexpr int frequency = AudioClip::frequency;

    enum class Backend { Device, Dummy, None };

    struct VoiceParams {
        float volume = 1;  // clamped to 0..1 for sources, up to 8 for one-shot scales
        float pitch = 1;   // playback speed, 0..3
        bool loop = false;
        bool paused = false;
    };

    // The default output device; SDL's dummy driver when none opens (it still consumes samples
    // in real time); with neither, the mixer advances with the frames it is given (EndFrame).
    static std::unique_ptr<AudioMixer> Open();
    // Never touches a device: samples come only from MixInto or from EndFrame's frame time.
    static std::unique_ptr<AudioMixer> OpenHeadless();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The last mixer opened that is still open; null when none.
    static AudioMixer* Current() { return current_; }
    Backend backend() const { return backend_; }

    // Starts clip from startSeconds; returns 0 (no voice) for a null or empty clip.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params, double startSeconds = 0);
    // Plays clip once at volumeScale; the voice frees itself at the end.
    VoiceId PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1, float pitch = 1);
    // Unknown or finished voices are ignored.
    void Set(VoiceId voice, const VoiceParams& params);
    void Stop(VoiceId voice);
    void StopAll();
    // Has frames left to play and is not paused.
    bool IsPlaying(VoiceId voice) const;
    // Still held (playing or paused).
    bool Exists(VoiceId voice) const;
    // Seconds into its clip; 0 for a voice that is gone.
    double Time(VoiceId voice) const;
    int voiceCount() const;

    // Multiplied with AudioListener::volume; 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const;
    // Paused (or AudioListener::pause) outputs silence and holds every voice where it is.
    void SetPaused(bool paused);
    bool paused() const;

    // Writes frames of interleaved stereo (replacing what was there) and advances the voices.
    void MixInto(float* stereo, int frames);

    SystemSlot slot() const override;
    // Without an audio thread the voices advance by the frame's unscaled time, in whole frames.
    void EndFrame() override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // frames into the clip
        VoiceParams params;
        float appliedGain = -1;  // the gain of the last mixed frame; -1 before the first
    };

    explicit AudioMixer(Backend backend);
    void OpenDevice();
    static void Callback(void* self, uint8_t* stream, int bytes);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // Adds one voice into out; false once it has ended.
    static bool MixVoice(Voice& voice, float gain, float* out, int frames);
    // Moves every playing voice on by `frames` as mixing would, without making samples nobody hears.
    void AdvanceVoices(long frames);
    // The master volume times the listener's; called with lock_ held.
    float MasterGain() const;

    static inline AudioMixer* current_ = nullptr;
    AudioMixer* previous_ = nullptr;

    Backend backend_ = Backend::None;
    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;

    mutable std::mutex lock_;  // guards everything below
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1;
    bool paused_ = false;

    double pendingFrames_ = 0;  // main thread only: the part of a frame not yet mixed
};
