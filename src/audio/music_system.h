#pragma once
// The background music: one looping source whose level follows the sound switch. One sits on the
// main scene's audio object; the last one created is Instance. Lives with the main scene, so the
// music runs on through level loads.

#include "platform/engine/component.h"

template <class T>
class Fields;
class AudioSource;

class MusicSystem : public Component {
public:
    static inline MusicSystem* Instance = nullptr;
    // The music's level with the sound switch on.
    static constexpr float kOnVolume = 0.2f;

    AudioSource* backgroundMusic = nullptr;
    float masterVolume = 0.2f;
    float systemVolume = 1;

    static void Describe(Fields<MusicSystem>& f);

    // Applies the sound switch: the music at its level with sound on, silent with it off.
    void SetOnOff();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
