/*
 * Runs the social manager and the remote services set-up through simulated frames and checks what
 * they leave behind. A component asks its service for something, the dispatcher hands over the
 * answer in a later frame, and the test then reads the event sink, the log, the time scale or the
 * collection flag. Because these are static state shared by the whole process, they are reset
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/services/app_services_platform.h"
#include "platform/services/event_sink.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/social_service.h"
#include "services/remote_services_init.h"
#include "services/social_events_manager.h"

namespace {

using Json = nlohmann::ordered_json;

// A world whose service callbacks arrive at the start of the next frame, as in the game.
class ServiceStartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        // Without the dispatcher in the world, Frame would have nothing to deliver the queued
        // service answers with.
        world.AddSystem(&dispatcher);
    }
    void TearDown() override { Statics::ResetAll(); }

    void Frame() { world.Frame(1.0f / 60); }

    World world;
    ServiceDispatcher dispatcher;
};

TEST_F(ServiceStartUpTest, SocialManager_ActivatesOnceInitialised) {
    auto* manager = GameObject::Create("Social")->AddComponent<SocialEventsManager>();
    EXPECT_EQ(SocialEventsManager::Instance, manager);
    // Nothing may be pending yet: activation has to wait for the initialisation answer that the
    // next frame brings.
    EXPECT_TRUE(SocialService::Sink().Pending().empty());
    Frame();
    auto events = SocialService::Sink().Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "activate_app");

    // A second manager finds the service ready and activates at once.
    GameObject::Create("Social2")->AddComponent<SocialEventsManager>();
    // The earlier Take emptied the sink, so this 1 is the second manager's own event, sent without
    // a Frame in between.
    EXPECT_EQ(SocialService::Sink().Take().size(), 1u);
}

TEST_F(ServiceStartUpTest, SocialManager_FailedInitialisationOnlyLogs) {
    // Set before the manager is created, so that its initialisation request meets the failure.
    SocialService::failInitialization = true;
    GameObject::Create("Social")->AddComponent<SocialEventsManager>();
    Frame();
    EXPECT_TRUE(SocialService::Sink().Take().empty());
    EXPECT_TRUE(Log::Contains("failed to initialize the social service"));
}

TEST_F(ServiceStartUpTest, SocialManager_HiddenGamePauses) {
    GameObject::Create("Social")->AddComponent<SocialEventsManager>();
    // No Frame is run here: the pause and the resume must take effect within the call itself.
    SocialService::SetGameShown(false);
    EXPECT_EQ(Time::timeScale, 0.0f);
    SocialService::SetGameShown(true);
    EXPECT_EQ(Time::timeScale, 1.0f);
}

TEST_F(ServiceStartUpTest, SocialManager_AppEvents) {
    auto* manager = GameObject::Create("Social")->AddComponent<SocialEventsManager>();
    Frame();
    // Drops the activation event, so that the next Take holds just the two events below, in call
    // order.
    SocialService::Sink().Clear();
    manager->CompleteGameLevel(2, 17);
    manager->FirstStartGame();
    auto events = SocialService::Sink().Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "fb_mobile_level_achieved");
    EXPECT_EQ(events[0]["params"], Json::parse(R"({"fb_level":"World_2 : Level_17","fb_success":"1"})"));
    EXPECT_FALSE(events[0].contains("value"));
    EXPECT_EQ(events[1]["name"], "fb_mobile_achievement_unlocked");
    EXPECT_EQ(events[1]["params"], Json::parse(R"({"fb_description":"First start game"})"));
}

TEST_F(ServiceStartUpTest, SocialManager_GoneBeforeTheServiceAnswers) {
    GameObject* object = GameObject::Create("Social");
    object->AddComponent<SocialEventsManager>();
    // Removed while the initialisation answer is still under way; the answer must then neither
    // activate the app nor need the manager.
    GameObject::DestroyImmediate(object);
    Frame();
    EXPECT_EQ(SocialEventsManager::Instance, nullptr);
    EXPECT_TRUE(SocialService::Sink().Take().empty());
}

TEST_F(ServiceStartUpTest, RemoteServicesInit_SwitchesCollectionOnWhateverTheCheckSays) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableOther}) {
        SCOPED_TRACE(AppServicesPlatform::StatusName(status));
        // Puts the collection flag back to off, otherwise the second status would start with what
        // the first one switched on.
        AppServicesPlatform::Reset();
        AppServicesPlatform::checkResult = status;
        GameObject::Create("Services")->AddComponent<RemoteServicesInit>();
        Frame();  // Start asks
        EXPECT_FALSE(AppServicesPlatform::AnalyticsCollectionEnabled());
        Frame();  // the check answers
        EXPECT_TRUE(AppServicesPlatform::AnalyticsCollectionEnabled());
    }
}

}  // namespace
