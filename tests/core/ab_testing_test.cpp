/*
 * Checks how a remote configuration report sets the tuning flags, sends analytics events and
 * creates the stored strength keys. Launch schedules the report and creates the tuning object; the
 * report then arrives while frames run, with the dispatcher as one of the world's systems. Results
 * are read from three places: the static flags, the settings store and the analytics sink. Flags
 * and store outlive a world, so they are reset for each test.
 */
#include "core/ab_testing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/remote_config_stand_in.h"
#include "platform/services/service_dispatcher.h"
#include "platform/store/settings_store.h"
#include "services/analytics_services.h"

namespace {

// The preload scene's tuning object, with the remote configuration scheduled as --remote-config says.
class ABTestingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        AnalyticsServices::FollowTuningReports();
        world.AddSystem(&dispatcher);
    }
    void TearDown() override { Statics::ResetAll(); }

    void Launch(const std::string& remoteConfig) {
        std::string error;
        // The schedule is set before the object that depends on it is created, and a mode that
        // cannot be parsed fails with its message.
        ASSERT_TRUE(RemoteConfigStandIn::Configure(remoteConfig, error)) << error;
        GameObject::Create("ABTesting")->AddComponent<ABTesting>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
    static std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        for (const auto& e : FirstAnalyticsService::Sink().Take()) ids.push_back(e["id"]);
        return ids;
    }

    World world;
    ServiceDispatcher dispatcher;
};

const std::vector<std::string> kReportEvents = {"AB Testing:Banner Adverty vs Gadsme: ADVERTY",
                                                "AB Testing:Light Level: B"};

TEST_F(ABTestingTest, ReportSetsTheFixedFlagsSendsAndCreatesStrengthKeys) {
    Launch("on");
    // Even with "on" the report does not arrive inside Launch; the flags keep their defaults until
    // the first frame.
    EXPECT_FALSE(ABTesting::init);
    EXPECT_EQ(ABTesting::hardMode, 0);
    EXPECT_EQ(ABTesting::bannerAB, "");
    EXPECT_FALSE(SettingsStore::HasKey("HM-5"));

    Frames(1);
    EXPECT_TRUE(ABTesting::init);
    EXPECT_EQ(ABTesting::interstitialPeriod, 35);
    EXPECT_EQ(ABTesting::firstScreenMode, "inter");
    EXPECT_EQ(ABTesting::lightLevel, "B");
    EXPECT_EQ(ABTesting::bannerAB, "ADVERTY");
    EXPECT_EQ(ABTesting::hardMode, 2);
    // Compares the order as well as the contents of the events.
    EXPECT_EQ(DesignIds(), kReportEvents);
    // The fallback of -1 cannot be mistaken for a stored strength, so a missing key fails visibly.
    for (const char* key : ABTesting::hardModeLevelKeys) EXPECT_EQ(SettingsStore::GetInt(key, -1), 2) << key;
    EXPECT_EQ(SettingsStore::GetInt("HardModeKeys"), 1);
}

TEST_F(ABTestingTest, LaterReportSendsAgainButKeepsLoweredStrengths) {
    // With this mark already stored, reports leave the strength keys alone: the lowered values
    // survive and HM-40, absent here, is not created.
    SettingsStore::SetInt("HardModeKeys", 1);
    SettingsStore::SetInt("HM-5", 0);
    SettingsStore::SetInt("HM-10", 1);
    Launch("on");
    Frames(1);
    FirstAnalyticsService::ReportRemoteConfigsUpdated();
    // One report came with the first frame and one from the direct call, which makes two sets of
    // two events.
    EXPECT_EQ(DesignIds().size(), 2 * kReportEvents.size());
    EXPECT_EQ(SettingsStore::GetInt("HM-5", -1), 0);
    EXPECT_EQ(SettingsStore::GetInt("HM-10", -1), 1);
    EXPECT_FALSE(SettingsStore::HasKey("HM-40"));
}

struct Arrival {
    const char* mode;
    int frames;  // of 1/60 s
    bool arrived;
};

TEST_F(ABTestingTest, ReportArrivesAsTheCommandLineSays) {
    // Two seconds are 120 frames, and the cases check one frame before and one after, so rounding
    // of the summed frame time at exactly 120 cannot decide the result. For "off", 600 frames are
    // ten seconds without a report.
    const Arrival cases[] = {
        {"on", 1, true},          {"after=2", 119, false}, {"after=2", 121, true},
        {"after=0.5", 29, false}, {"after=0.5", 31, true}, {"off", 600, false},
    };
    for (const Arrival& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " after " + std::to_string(c.frames) + " frames");
        // All cases share one test, so the flags and the store are cleared each time; otherwise an
        // earlier arrival would still show.
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        Launch(c.mode);
        Frames(c.frames);
        EXPECT_EQ(ABTesting::init, c.arrived);
        EXPECT_EQ(SettingsStore::HasKey("HardModeKeys"), c.arrived);
    }
}

TEST_F(ABTestingTest, DestroyedTuningObjectNoLongerListens) {
    Launch("after=1");
    GameObject::DestroyImmediate(GameObject::Find("ABTesting"));
    // 90 frames are 1.5 s, past the moment the report was due, so a listener left behind would
    // have set the flag and sent events.
    Frames(90);
    EXPECT_FALSE(ABTesting::init);
    EXPECT_TRUE(DesignIds().empty());
}

}  // namespace
