#include "core/control_version_new_update.h"

#include "platform/store/settings_store.h"

void ControlVersionNewUpdate::Awake() {
    if (SettingsStore::GetInt("VersionTovel") == 1) return;
    SettingsStore::DeleteAll();
    SettingsStore::SetInt("VersionTovel", 1);
}
