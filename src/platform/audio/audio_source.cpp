/*
 * Turns a component's fields and calls into voices of the current mixer, holding only their ids.
 * Play and PlayOneShot store the id they get back; later field changes go through PushParams,
 * which compares them with what was last sent before it updates the main voice and the one-shots.
 * Disabling, destroying or deleting the component ends its voices.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/engine/log.h"

void AudioSource::Describe(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip);
    f("volume", &AudioSource::volume);
    f("pitch", &AudioSource::pitch);
    f("loop", &AudioSource::loop);
    f("playOnAwake", &AudioSource::playOnAwake);
    f("mute", &AudioSource::mute);
    f.Method("Play", &AudioSource::Play);
    f.Method("Stop", &AudioSource::Stop);
    f.Method("Pause", &AudioSource::Pause);
    f.Method("UnPause", &AudioSource::UnPause);
    f.Method("PlayOneShot", &AudioSource::PlayOneShot);
}

AudioSource::~AudioSource() { StopVoices(); }

float AudioSource::Level() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

AudioMixer::VoiceParams AudioSource::MainParams() const { return {Level(), pitch, loop, paused_}; }

void AudioSource::Play() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject()->Path() + "': cannot play while disabled");
        return;
    }
    // The old voice has to stop before its id is overwritten, or it would play on with nothing
    // left to control it. With no clip, Play returns 0 and the source just falls silent.
    mixer->Stop(voice_);
    paused_ = false;
    voice_ = mixer->Play(clip, MainParams());
    // The new voice already has these values; this records them in pushed_ and passes a changed
    // level to the one-shots now.
    PushParams(*mixer);
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = AudioMixer::Current()) mixer->Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer || !mixer->Exists(voice_)) return;
    paused_ = true;
    PushParams(*mixer);
}

void AudioSource::UnPause() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer || !paused_) return;
    paused_ = false;
    PushParams(*mixer);
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = AudioMixer::Current();
    return mixer && voice_ && mixer->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer || !shot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject()->Path() + "': cannot play while disabled");
        return;
    }
    volumeScale = std::max(volumeScale, 0.0f);
    // Ids of finished one-shots are dropped before adding another, so the list doesn't grow with
    // each shot.
    std::erase_if(shots_, [mixer](const Shot& s) { return !mixer->Exists(s.voice); });
    // The scale is kept apart from the level so that later volume changes can be reapplied: scale
    // 2 at volume 0.5 plays at 1, and at 0.5 once the volume drops to 0.25.
    if (AudioMixer::VoiceId id = mixer->PlayOneShot(std::move(shot), Level() * volumeScale, pitch))
        shots_.push_back({id, volumeScale});
}

float AudioSource::time() const {
    AudioMixer* mixer = AudioMixer::Current();
    return mixer && voice_ ? static_cast<float>(mixer->Time(voice_)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() {
    if (AudioMixer* mixer = AudioMixer::Current()) PushParams(*mixer);
}

void AudioSource::PushParams(AudioMixer& mixer) {
    AudioMixer::VoiceParams now = MainParams();
    bool levelChanged = now.volume != pushed_.volume || now.pitch != pushed_.pitch;
    if (!levelChanged && now.loop == pushed_.loop && now.paused == pushed_.paused) return;
    pushed_ = now;
    if (voice_) mixer.Set(voice_, now);
    // One-shots follow volume, mute and pitch only; loop and pause changes stop here, so Pause
    // leaves them playing.
    if (!levelChanged) return;
    std::erase_if(shots_, [&mixer](const Shot& s) { return !mixer.Exists(s.voice); });
    for (const Shot& s : shots_) mixer.Set(s.voice, {now.volume * s.volumeScale, now.pitch, false, false});
}

void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::OnDestroy() { StopVoices(); }

// Can run several times in a row, on disable, destroy and deletion: the ids are cleared even
// without a mixer, so a repeat finds nothing to stop.
void AudioSource::StopVoices() {
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->Stop(voice_);
        for (const Shot& s : shots_) mixer->Stop(s.voice);
    }
    voice_ = 0;
    paused_ = false;
    shots_.clear();
}
