/*
 * Mixes a list of voices into stereo floats when SDL's audio thread calls Callback; with no
 * device, EndFrame moves the same voices along by the frame time, so they end and loop without
 * being heard. One mutex guards the voices, the master volume and the pause. Find, MixVoice and
 * MasterGain take no lock and need the caller to hold it. Callers hold voice ids, not pointers,
 * and an id whose voice has ended finds nothing.
 */
#include "platform/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {
// Registered here rather than beside the listener: every program that hears anything links the
// mixer, while the listener's own file is linked only when something calls into it.
const bool listenerReset = Statics::Register(&AudioListener::Reset);

// A gain change slews over about 5 ms: engine layers are re-levelled every frame, and a
// jump per frame would buzz.
constexpr float kGainSlewPerFrame = 1.0f / 220;
constexpr float kMaxVolume = 8;
constexpr float kMaxPitch = 3;
constexpr int kDeviceFrames = 1024;

// Infinities are brought to a limit first, so what is left for the checks is NaN: volume goes
// silent and pitch plays as recorded. A pitch of 0 is allowed; such a voice stands still and lasts
// until it is stopped.
AudioMixer::VoiceParams Clamped(AudioMixer::VoiceParams p) {
    p.volume = std::clamp(p.volume, 0.0f, kMaxVolume);
    p.pitch = std::clamp(p.pitch, 0.0f, kMaxPitch);
    if (!std::isfinite(p.volume)) p.volume = 0;
    if (!std::isfinite(p.pitch)) p.pitch = 1;
    return p;
}
}  // namespace

// Mixers nest like a stack: the newest becomes current_, and its destructor hands back to the one
// before, so they should go in reverse order.
AudioMixer::AudioMixer(Backend backend) : previous_(current_), backend_(backend) { current_ = this; }

std::unique_ptr<AudioMixer> AudioMixer::Open() {
    std::unique_ptr<AudioMixer> mixer(new AudioMixer(Backend::None));
    mixer->OpenDevice();
    return mixer;
}

std::unique_ptr<AudioMixer> AudioMixer::OpenHeadless() {
    return std::unique_ptr<AudioMixer>(new AudioMixer(Backend::None));
}

AudioMixer::~AudioMixer() {
    // Closing waits for the audio thread, so nothing mixes once the voices go.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (current_ == this) current_ = previous_;
}

void AudioMixer::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    auto open = [&](Backend backend) {
        // Any format the device prefers is converted by SDL; we always mix float stereo.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (!device_) return false;
        // Set while the device is still paused, so the first callback comes after it.
        backend_ = backend;
        ownsSubsystem_ = true;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    };

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (open(Backend::Device)) {
            Log::Info(std::string("audio: playing through ") + SDL_GetCurrentAudioDriver());
            return;
        }
        Log::Info(std::string("audio: no output device (") + SDL_GetError() + "), using the dummy driver");
        // SDL counts these calls, so each successful init is paired with one quit: here after a
        // failed open, or in the destructor once ownsSubsystem_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Log::Info(std::string("audio: no audio driver (") + SDL_GetError() + "), using the dummy driver");
    }

    // The override outranks the user's environment. It is reset straight after the init, so later
    // audio starts in the process can choose a real driver.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised) {
        if (open(Backend::Dummy)) return;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Warning(std::string("audio: even the dummy driver failed (") + SDL_GetError() + "), mixing with the frames");
    backend_ = Backend::None;
}

void AudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioMixer*>(self)->MixInto(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(2 * sizeof(float)));
}

// The pointer holds only under the lock, as adding or erasing a voice can move the others.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                                     double startSeconds) {
    // 0 stands for no voice.
    if (!clip || clip->samples() == 0) return 0;
    // A clip is made on its first play here rather than on the audio thread; a mixer with no
    // device only counts frames and needs none.
    if (backend_ != Backend::None) clip->data();
    Voice voice;
    // Read before clip is moved away. A start past the end is held at the end, where a one-shot
    // finishes on the next mix and a loop wraps round.
    voice.position = std::clamp(startSeconds * frequency, 0.0, static_cast<double>(clip->samples()));
    voice.clip = std::move(clip);
    voice.params = Clamped(params);
    // Locked late, so a slow recipe does not hold up the audio thread.
    std::lock_guard<std::mutex> guard(lock_);
    voice.id = nextId_++;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

AudioMixer::VoiceId AudioMixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale, float pitch) {
    return Play(std::move(clip), {volumeScale, pitch, false, false});
}

void AudioMixer::Set(VoiceId voice, const VoiceParams& params) {
    std::lock_guard<std::mutex> guard(lock_);
    // An unknown id is ignored. Position and applied gain stay, so a change glides from the
    // present level.
    if (Voice* v = Find(voice)) v->params = Clamped(params);
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard<std::mutex> guard(lock_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard<std::mutex> guard(lock_);
    voices_.clear();
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard<std::mutex> guard(lock_);
    const Voice* v = Find(voice);
    // A paused voice is not playing, though Exists still finds it.
    return v && !v->params.paused;
}

bool AudioMixer::Exists(VoiceId voice) const {
    std::lock_guard<std::mutex> guard(lock_);
    return Find(voice) != nullptr;
}

double AudioMixer::Time(VoiceId voice) const {
    std::lock_guard<std::mutex> guard(lock_);
    const Voice* v = Find(voice);
    return v ? v->position / frequency : 0.0;
}

int AudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> guard(lock_);
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::masterVolume() const {
    std::lock_guard<std::mutex> guard(lock_);
    return masterVolume_;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> guard(lock_);
    paused_ = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard<std::mutex> guard(lock_);
    return paused_;
}

bool AudioMixer::MixVoice(Voice& voice, float gain, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const int n = clip.samples();
    const int channels = clip.channels();
    const float* data = clip.data().data();
    const double pitch = voice.params.pitch;
    const bool loop = voice.params.loop;
    // A negative applied gain means the voice has not been mixed yet; it starts at its target, as
    // a slew from zero would soften the attack.
    float g = voice.appliedGain < 0 ? gain : voice.appliedGain;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= n) {
            if (!loop) break;
            // fmod keeps the fraction past the end, so a pitch that is no whole number does not
            // slip at the seam.
            voice.position = std::fmod(voice.position, n);
        }
        g += std::clamp(gain - g, -kGainSlewPerFrame, kGainSlewPerFrame);
        // Blends two neighbouring frames: position 10.25 is frame 10 plus a quarter of the way to
        // 11.
        int i0 = static_cast<int>(voice.position);
        float frac = static_cast<float>(voice.position - i0);
        // Past the last frame a loop reads its start; a one-shot holds its last value.
        int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : i0);
        const float* a = data + static_cast<size_t>(i0) * channels;
        const float* b = data + static_cast<size_t>(i1) * channels;
        float left = a[0] + (b[0] - a[0]) * frac;
        float right = channels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
        out[2 * i] += left * g;
        out[2 * i + 1] += right * g;
        voice.position += pitch;
    }
    voice.appliedGain = g;
    // False tells MixInto to drop the voice; a loop goes on until it is stopped.
    return loop || voice.position < n;
}

void AudioMixer::MixInto(float* stereo, int frames) {
    if (frames <= 0) return;
    // Comes before the pause check, since the early return has to leave silence in the buffer.
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> guard(lock_);
    if (paused_ || AudioListener::pause.load()) return;
    const float master = MasterGain();
    bool ended = false;
    for (Voice& voice : voices_) {
        if (voice.params.paused) continue;
        if (!MixVoice(voice, voice.params.volume * master, stereo, frames)) {
            voice.id = 0;
            ended = true;
        }
    }
    // Erasing keeps the vector's storage, so the audio thread never allocates.
    if (ended) std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
    // Voices add up, so two at 0.8 reach 1.6 and are cut to 1.
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

float AudioMixer::MasterGain() const {
    float listener = AudioListener::volume.load();
    return masterVolume_ * (std::isfinite(listener) ? std::clamp(listener, 0.0f, 1.0f) : 0.0f);
}

SystemSlot AudioMixer::slot() const { return SystemSlot::Mixer; }

void AudioMixer::EndFrame() {
    // With a device the callback moves the voices; doing it here too would run them twice as fast.
    if (backend_ != Backend::None) return;
    // Unscaled time, so slowed or stopped game time does not hold the sound back.
    pendingFrames_ += static_cast<double>(::Time::unscaledDeltaTime) * frequency;
    // Frames of 1/144 s give 306.25, so 306 are used and 0.25 is kept for the next. The small
    // addition counts 734.9999999 as 735, and the max below stops the remainder from going under
    // zero.
    auto whole = static_cast<long>(std::floor(pendingFrames_ + 1e-6));
    if (whole <= 0) return;
    pendingFrames_ = std::max(0.0, pendingFrames_ - whole);
    AdvanceVoices(whole);
}

void AudioMixer::AdvanceVoices(long frames) {
    std::lock_guard<std::mutex> guard(lock_);
    if (paused_ || AudioListener::pause.load()) return;
    const float master = MasterGain();
    bool ended = false;
    for (Voice& voice : voices_) {
        if (voice.params.paused) continue;
        const int n = voice.clip->samples();
        voice.position += voice.params.pitch * static_cast<double>(frames);
        // The gain slews within a few milliseconds, far shorter than a frame.
        voice.appliedGain = voice.params.volume * master;
        if (voice.position < n) continue;
        // One long step may pass the end several times: 5000 in a clip of 2205 frames becomes 590.
        // The length check keeps fmod from dividing by zero, which would give NaN.
        if (voice.params.loop && n > 0) {
            voice.position = std::fmod(voice.position, n);
        } else {
            voice.id = 0;
            ended = true;
        }
    }
    if (ended) std::erase_if(voices_, [](const Voice& v) { return v.id == 0; });
}
