// A component that plays clips through the current mixer: one main voice (Play, Stop, Pause)
// and any number of one-shots. Configured in scene files; its voices end when it is disabled or
// destroyed. Field changes reach the voices once a frame (LateUpdate) or at once on Play.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed, 0..3
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source becomes enabled
    bool mute = false;        // silences without stopping

    static void Describe(Fields<AudioSource>& f);

    ~AudioSource() override;

    // Starts clip from the beginning (restarting it if it plays; a paused one too).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Plays another clip once over whatever plays, at volume * volumeScale and this pitch.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    // Seconds into the main voice's clip; 0 when nothing plays.
    float time() const;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shot {
        AudioMixer::VoiceId voice;
        float volumeScale;
    };

    AudioMixer::VoiceParams MainParams() const;
    float Level() const;
    void PushParams(AudioMixer& mixer);
    void StopVoices();

    AudioMixer::VoiceId voice_ = 0;
    bool paused_ = false;
    std::vector<Shot> shots_;
    // What the voices were last given, so an unchanged frame costs no lock.
    AudioMixer::VoiceParams pushed_;
};
