/*
 * Keeps three static switches in step with the settings store: waking the component seeds the
 * values once, then copies the stored integers into the flags.
 */
#include "audio/settings_game.h"

#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

namespace {

const bool kStaticsRegistered = Statics::Register([] {
    SettingsGame::isSound = true;
    SettingsGame::isMusic = true;
    SettingsGame::isVibro = true;
});

}  // namespace

void SettingsGame::Describe(Fields<SettingsGame>& f) {
    f.Static("isSound", &SettingsGame::isSound);
    f.Static("isMusic", &SettingsGame::isMusic);
    f.Static("isVibro", &SettingsGame::isVibro);
    f.StaticMethod("LoadSettings", &SettingsGame::LoadSettings);
}

void SettingsGame::LoadSettings() {
    if (SettingsStore::GetInt(kCreatedKey) != 1) {
        SettingsStore::SetInt(kSoundKey, 1);
        SettingsStore::SetInt(kMusicKey, 1);
        SettingsStore::SetInt(kVibroKey, 1);
        // The guard goes in after the three values, so it never stands for values not yet written.
        SettingsStore::SetInt(kCreatedKey, 1);
    }
    // Only a stored 1 reads as on; any other number gives false.
    isSound = SettingsStore::GetInt(kSoundKey) == 1;
    isMusic = SettingsStore::GetInt(kMusicKey) == 1;
    isVibro = SettingsStore::GetInt(kVibroKey) == 1;
}

void SettingsGame::Awake() { LoadSettings(); }
