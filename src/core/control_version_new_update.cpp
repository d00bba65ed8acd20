#include "core/control_version_new_update.h"

#include "platform/store/settings_store.h"

void ControlVersionNewUpdate::Awake() {
    if (SettingsStore::GetInt("VersionTovel") == 1) return;
    // A marker whose row is there but damaged was written by this version once: wiping the store for
    // it would throw away all the progress the damage spared. It is written again instead.
    if (!SettingsStore::IsDamaged("VersionTovel")) SettingsStore::DeleteAll();
    SettingsStore::SetInt("VersionTovel", 1);
}
