#include "audio/music_system.h"

#include "audio/settings_game.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"

namespace {

const bool kStaticsRegistered = Statics::Register([] { MusicSystem::Instance = nullptr; });

}  // namespace

void MusicSystem::Describe(Fields<MusicSystem>& f) {
    f("backgroundMusic", &MusicSystem::backgroundMusic);
    f("masterVolume", &MusicSystem::masterVolume);
    f("systemVolume", &MusicSystem::systemVolume);
    f.Method("SetOnOff", &MusicSystem::SetOnOff);
}

void MusicSystem::SetOnOff() { masterVolume = SettingsGame::isSound ? kOnVolume : 0.0f; }

void MusicSystem::Awake() { Instance = this; }

// The settings window applies the stored switch when it starts; doing it here too means a
// stored "sound off" is honoured from the first frame even in a scene without that window.
void MusicSystem::Start() { SetOnOff(); }

// After every frame update, so the source hands this frame's level to its voice.
void MusicSystem::LateUpdate() {
    if (backgroundMusic) backgroundMusic->volume = systemVolume * masterVolume;
}

void MusicSystem::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
