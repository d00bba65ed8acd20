/*
 * Sends one analytics event the first time this component starts, then stores a flag that makes
 * later starts return at once.
 */
#include "flow/general_scene_first_launch.h"

#include "platform/engine/log.h"
#include "platform/store/settings_store.h"
#include "services/analytics_services.h"

void GeneralSceneFirstLaunch::Start() {
    if (SettingsStore::GetInt("FirstLaunchMainMenu") == 1) return;
    AnalyticsServices::Instance().SendDesignEvent("FirstLaunch", "FirstLaunch:WentToMainMenu");
    SettingsStore::SetInt("FirstLaunchMainMenu", 1);
    Log::Info("FirstLaunchMainMenu");
}
