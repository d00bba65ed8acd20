/*
 * Sends a first-launch or a repeated-launch event depending on a stored flag. The flag is set
 * after the first event, so later starts take the repeated branch.
 */
#include "flow/preload_scene_first_launch.h"

#include "platform/store/settings_store.h"
#include "services/analytics_services.h"

void PreloadSceneFirstLaunch::Start() {
    if (SettingsStore::GetInt("FirstLaunchPreloadScene") == 1) {
        AnalyticsServices::Instance().SendDesignEvent("RepeatedLaunch", "RepeatedLaunch:Preload Scene");
        return;
    }
    AnalyticsServices::Instance().SendDesignEvent("FirstLaunch", "FirstLaunch:Preload Scene");
    SettingsStore::SetInt("FirstLaunchPreloadScene", 1);
}
