/*
 * Brings the social service up when the component awakes, or only activates the app if the service
 * is already running, and turns game milestones into app events. Awake also publishes the
 * component as Instance for callers. While the service covers the game, the time scale is held at
 * 0.
 */
#include "services/social_events_manager.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"
#include "platform/services/social_service.h"

namespace {

// Registers a reset that clears Instance; the void cast in Awake merely marks this constant as
// used.
const bool kStaticsRegistered = Statics::Register([] { SocialEventsManager::Instance = nullptr; });

}  // namespace

void SocialEventsManager::Awake() {
    (void)kStaticsRegistered;
    Instance = this;
    if (SocialService::IsInitialized()) {
        SocialService::ActivateApp();
    } else {
        // The service answers later; this component may be gone by then.
        auto alive = AliveToken();
        // Both callbacks hold their own copy of the token and test it before touching this, so a
        // late answer to a destroyed component does nothing.
        SocialService::Init([this, alive] { if (*alive) InitCallback(); },
                            [this, alive](bool isGameShown) { if (*alive) OnVisibilityChanged(isGameShown); });
    }
    GameObject::DontDestroyOnLoad(gameObject());
}

void SocialEventsManager::OnDestroy() {
    // A newer component may have taken over Instance, and destroying this one must not clear that.
    if (Instance == this) Instance = nullptr;
}

void SocialEventsManager::InitCallback() {
    // Being called back does not prove success, so the service is asked again before the app is
    // activated.
    if (SocialService::IsInitialized()) SocialService::ActivateApp();
    else Log::Info("SocialEventsManager: failed to initialize the social service");
}

void SocialEventsManager::OnVisibilityChanged(bool isGameShown) { Time::timeScale = isGameShown ? 1.0f : 0.0f; }

void SocialEventsManager::CompleteGameLevel(int worldNumber, int levelNumber) {
    SocialService::LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                               {{"fb_level", "World_" + std::to_string(worldNumber) + " : Level_" + std::to_string(levelNumber)},
                                {"fb_success", "1"}});
}

void SocialEventsManager::FirstStartGame() {
    SocialService::LogAppEvent("fb_mobile_achievement_unlocked", std::nullopt, {{"fb_description", "First start game"}});
}

void SocialEventsManager::Describe(Fields<SocialEventsManager>& f) {
    f.Method("CompleteGameLevel", &SocialEventsManager::CompleteGameLevel);
    f.Method("FirstStartGame", &SocialEventsManager::FirstStartGame);
}
