/*
 * Exercises a queue of delayed callbacks and the remote-config report that is scheduled on it.
 * Queue time moves only when a test calls Advance, so delays are exact and nothing sleeps. The
 * remote-config tests set a mode from text, then look at the pending state or advance the queue
 * and count how often the analytics service's handler is called.
 */
#include "platform/services/service_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/statics.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/remote_config_stand_in.h"

namespace {

class ServiceDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { Statics::ResetAll(); }
    void TearDown() override { Statics::ResetAll(); }
};

TEST_F(ServiceDispatcherTest, CallbacksRunWhenDueEarliestFirstNeverInThePostingCall) {
    std::vector<std::string> ran;
    ServiceDispatcher::Post([&] { ran.push_back("late"); }, 1.0);
    // The nested callback is posted while Advance(0) is running and must wait for the next
    // Advance, even though it has no delay. It then runs before "soon" at 0.5 and "late" at 1.0,
    // because it fell due first.
    ServiceDispatcher::Post([&] {
        ran.push_back("next");
        ServiceDispatcher::Post([&] { ran.push_back("posted while running"); });
    });
    ServiceDispatcher::Post([&] { ran.push_back("soon"); }, 0.5);
    ServiceDispatcher::Advance(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
    ServiceDispatcher::Advance(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "posted while running", "soon", "late"}));
}

TEST_F(ServiceDispatcherTest, CancelledCallbackNeverRuns) {
    bool ran = false;
    auto id = ServiceDispatcher::Post([&] { ran = true; }, 0.1);
    // This callback has no delay, so it runs before the one due at 0.1 within the same Advance. A
    // cancel made while the queue is being worked through must therefore still take effect.
    ServiceDispatcher::Post([id] { ServiceDispatcher::Cancel(id); });
    ServiceDispatcher::Advance(1);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(ServiceDispatcher::IsPending(id));
}

TEST_F(ServiceDispatcherTest, RemoteConfigModes) {
    struct Case {
        const char* mode;
        bool valid;
        // No value means that no report is scheduled, which is what "off" asks for, while 0.0
        // schedules one without delay. Rejected modes leave this field unread.
        std::optional<double> delay;
    };
    const Case cases[] = {
        {"on", true, 0.0},          {"off", true, std::nullopt}, {"after=2", true, 2.0}, {"after=0.25", true, 0.25},
        {"after=0", true, 0.0},     {"after=", false, {}},       {"after=-1", false, {}}, {"after=2s", false, {}},
        {"after=inf", false, {}},   {"sometimes", false, {}},    {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Without the reset, a report scheduled by the previous row could still be pending for
        // this one.
        RemoteConfigStandIn::Reset();
        std::string error;
        EXPECT_EQ(RemoteConfigStandIn::Configure(c.mode, error), c.valid);
        if (c.valid) {
            EXPECT_EQ(RemoteConfigStandIn::Delay(), c.delay);
            EXPECT_EQ(RemoteConfigStandIn::Pending(), c.delay.has_value());
        } else {
            EXPECT_NE(error.find(c.mode), std::string::npos);
            EXPECT_FALSE(RemoteConfigStandIn::Pending());
        }
    }
}

TEST_F(ServiceDispatcherTest, ReconfiguringReplacesTheScheduledReport) {
    int reports = 0;
    FirstAnalyticsService::AddRemoteConfigsUpdatedHandler([&] { ++reports; });
    std::string error;
    ASSERT_TRUE(RemoteConfigStandIn::Configure("after=1", error));
    // "off" has to withdraw the report already scheduled for one second, so five seconds pass
    // without a call.
    ASSERT_TRUE(RemoteConfigStandIn::Configure("off", error));
    ServiceDispatcher::Advance(5);
    EXPECT_EQ(reports, 0);
    ASSERT_TRUE(RemoteConfigStandIn::Configure("after=1", error));
    ServiceDispatcher::Advance(0.5);
    EXPECT_EQ(reports, 0);
    // 0.5 is exact in binary, so the two halves add up to exactly the one second asked for.
    ServiceDispatcher::Advance(0.5);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(FirstAnalyticsService::RemoteConfigsReady());
}

}  // namespace
