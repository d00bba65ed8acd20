#pragma once
// The stored sound, music and vibration switches as process-wide flags. One sits on the main
// scene's audio object and loads them from the settings store when it is created, writing the
// first-run values once; the settings window flips and stores them. The flags outlive it.

#include "platform/engine/component.h"

template <class T>
class Fields;

class SettingsGame : public Component {
public:
    static constexpr const char* kSoundKey = "isSound";
    static constexpr const char* kMusicKey = "isMusic";
    static constexpr const char* kVibroKey = "isVibro";
    static constexpr const char* kCreatedKey = "CreateSettingsGame";

    // Read at the moment of each call: sounds, music and engines follow isSound (isMusic gates
    // nothing), the haptics switch follows isVibro.
    static inline bool isSound = true;
    static inline bool isMusic = true;
    static inline bool isVibro = true;

    static void Describe(Fields<SettingsGame>& f);

    // Writes the first-run values unless the guard says they exist, then reads the three flags.
    static void LoadSettings();

    void Awake() override;
};
