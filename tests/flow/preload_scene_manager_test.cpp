/*
 * Runs the preload scene from a scene file and checks how it hands over to the main scene. The
 * logo waits for a time that depends on the launch and on the remote configuration, the main scene
 * loads beside it, the logo fades, and the preload scene is unloaded. What tells a first launch
 * from a later one lives in the settings store, so tests shape a launch by seeding or keeping that
 * store before calling Start. Analytics reports from both scenes are read back from the service's
 * sink.
 */
#include "flow/preload_scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ab_testing.h"
#include "platform/engine/scene.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/remote_config_stand_in.h"
#include "platform/ui/canvas_group.h"
#include "scene_files_fixture.h"

namespace {

// The preload scene as the game ships it, reduced to what the hand-over needs: the tuning flags, the
// conductor with its logo, and the first-launch report; the main scene it hands over to is a probe
// with the main scene's report.
class PreloadSceneTest : public SceneFilesTest {
protected:
    void SetUp() override {
        SceneFilesTest::SetUp();
        WriteScene("Preload", R"({"objects":[
            {"name":"ABTesting","components":[{"type":"ABTesting"}]},
            {"name":"PreloadSceneManager","components":[{"type":"PreloadSceneManager","CG":"Logo",
                "softInvisibleLogo":[[0,0],[1,1]]}]},
            {"name":"PreloadSceneFirstLaunch","components":[{"type":"PreloadSceneFirstLaunch"}]},
            {"name":"Logo","components":[{"type":"CanvasGroup"}]}]})");
        WriteScene("MainSceneTest", R"({"objects":[
            {"name":"MainSceneTest","components":[{"type":"SceneProbe"},{"type":"GeneralSceneFirstLaunch"}]}]})");
    }

    // The remote configuration is set before the scene loads, so its components wake with it in
    // place. A failed ASSERT here leaves this helper but not the calling test, which goes on to
    // its own checks.
    void Start(const std::string& remoteConfig) {
        std::string error;
        ASSERT_TRUE(RemoteConfigStandIn::Configure(remoteConfig, error)) << error;
        ASSERT_NE(SceneManager::LoadScene("Preload", LoadSceneMode::Single, &error), nullptr) << error;
    }
    // Being static, it can be passed straight to FramesUntil as the predicate.
    static bool MainLoaded() { return SceneManager::GetSceneByName("MainSceneTest") != nullptr; }
    static std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        // The repeat-launch test counts on each call returning just the reports made since the
        // previous one, as it does not clear the sink itself.
        for (const auto& e : FirstAnalyticsService::Sink().Take()) ids.push_back(e["id"]);
        return ids;
    }
    static bool Has(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_F(PreloadSceneTest, LogoWaitByLaunchAndRemoteConfiguration) {
    struct Case {
        bool firstLaunch;
        const char* remoteConfig;
        float fromSeconds, toSeconds;  // when the main scene starts loading
    };
    // The base wait is 1 s, or 7 s on a first launch, and a missing configuration adds up to 8 ×
    // 0.5 = 4 s, giving 5 and 11. An arrival during the extra wait is noticed at the next
    // half-second, hence 2 to 2.5 for "after=2". On a first launch "after=3" arrives before the 7
    // s are over and changes nothing, while "after=10" on a later launch comes after the 5 s
    // limit.
    const Case cases[] = {
        {true, "on", 7, 7},         {false, "on", 1, 1},
        {true, "off", 11, 11},      {false, "off", 5, 5},          // the eight extra half-seconds, no more
        {false, "after=2", 2, 2.5}, {true, "after=9", 9, 9.5},     // released by the report's arrival
        {false, "after=10", 5, 5},  {true, "after=3", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firstLaunch ? "first launch, " : "later launch, ") + c.remoteConfig);
        // Each case needs an empty store, then the key that marks a later launch, then a new
        // world. Seeding the key before replacing the store would lose it and turn the case into a
        // first launch.
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        if (!c.firstLaunch) SettingsStore::SetInt("SetGreetingDelay", 1);
        Launch();
        Start(c.remoteConfig);
        // 13 s leaves room beyond the longest wait of 11 s. FramesUntil returns -1 if the scene
        // never loads, which the next check catches.
        int frames = FramesUntil(MainLoaded, 60 * 13);
        ASSERT_GT(frames, 0);
        float seconds = frames / 60.0f;
        // Allows 2.5 frames either way: an expected 7 s accepts 418 to 422 frames.
        EXPECT_GE(seconds, c.fromSeconds - 2.5f / 60);
        EXPECT_LE(seconds, c.toSeconds + 2.5f / 60);
        // The key is set after either kind of launch, so the next one takes the short wait.
        EXPECT_EQ(SettingsStore::GetInt("SetGreetingDelay"), 1);
    }
}

TEST_F(PreloadSceneTest, LogoFadesThenThePreloadSceneGoesAndItsSurvivorsStay) {
    // Marks a later launch, so the wait is 1 s and the limit of 120 frames, 2 s, is ample.
    SettingsStore::SetInt("SetGreetingDelay", 1);
    Start("on");
    ASSERT_GT(FramesUntil(MainLoaded, 120), 0);
    auto* logo = GameObject::Find("Logo")->GetComponent<CanvasGroup>();
    EXPECT_EQ(logo->alpha, 1);  // the fade starts the frame after the main scene is in
    std::vector<float> alphas;
    int frames = FramesUntil(
        [&] {
            // The logo belongs to the preload scene and disappears with it, so the lookup can come
            // back null on the frame that ends the loop.
            if (GameObject* go = GameObject::Find("Logo")) alphas.push_back(go->GetComponent<CanvasGroup>()->alpha);
            return SceneManager::GetSceneByName("Preload") == nullptr;
        },
        200);
    // 1.5 s of fade, then the unload: about 90 frames.
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 93);
    ASSERT_FALSE(alphas.empty());
    EXPECT_LT(alphas.front(), 1);
    EXPECT_EQ(alphas.back(), 0);  // the last half second holds it invisible
    // Equal neighbours are allowed because the alpha stays at 0 near the end; what must not happen
    // is a rise.
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);

    // The main scene has become the active one. The ABTesting object outlives the unloading of the
    // scene it came from, while the conductor goes with it.
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "MainSceneTest");
    EXPECT_NE(GameObject::Find("ABTesting"), nullptr);
    EXPECT_EQ(GameObject::Find("PreloadSceneManager"), nullptr);
    EXPECT_TRUE(ABTesting::init);
}

TEST_F(PreloadSceneTest, FirstLaunchReportsOnceAndLaterLaunchesReportRepeats) {
    // Nothing is seeded, so this is a first launch with its 7 s wait, and the limit is 8 s.
    Start("on");
    ASSERT_GT(FramesUntil(MainLoaded, 60 * 8), 0);
    // Gives the main scene's own report time to go out after the scene has loaded.
    Frames(2);
    std::vector<std::string> first = DesignIds();
    EXPECT_TRUE(Has(first, "FirstLaunch:FirstLaunch:Preload Scene"));
    EXPECT_TRUE(Has(first, "FirstLaunch:FirstLaunch:WentToMainMenu"));
    EXPECT_FALSE(Has(first, "RepeatedLaunch:RepeatedLaunch:Preload Scene"));
    EXPECT_EQ(SettingsStore::GetInt("FirstLaunchPreloadScene"), 1);
    EXPECT_EQ(SettingsStore::GetInt("FirstLaunchMainMenu"), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "FirstLaunchMainMenu"));

    // The same store, a new process.
    Log::Clear();
    // Replaces the world and scene manager but leaves the store alone. The keys written by the
    // first run are what make this one a repeat, and they also shorten the wait enough for the
    // 120-frame limit below.
    Launch();
    Start("on");
    ASSERT_GT(FramesUntil(MainLoaded, 120), 0);
    Frames(2);
    std::vector<std::string> second = DesignIds();
    EXPECT_TRUE(Has(second, "RepeatedLaunch:RepeatedLaunch:Preload Scene"));
    EXPECT_FALSE(Has(second, "FirstLaunch:FirstLaunch:Preload Scene"));
    EXPECT_FALSE(Has(second, "FirstLaunch:FirstLaunch:WentToMainMenu"));
    // Meaningful because the log was cleared between the runs; the first run's line would
    // otherwise still be found.
    EXPECT_FALSE(Log::Contains(LogLevel::Info, "FirstLaunchMainMenu"));
}

}  // namespace
