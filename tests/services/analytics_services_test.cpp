/*
 * Checks how one analytics front end spreads game events over two services. Each test sends
 * through AnalyticsServices::Instance() and reads back what arrived, with Design() for the first
 * service and Named() for the second. Reading also empties the sink, which is why successive cases
 * can each expect a single event. SetUp resets the shared static state, so one test's events and
 * start counts don't carry over into the next.
 */
#include "services/analytics_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/second_analytics_service.h"

namespace {

using Json = nlohmann::ordered_json;

class AnalyticsServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Application::persistentDataPath.clear();
    }
    void TearDown() override {
        // The ordering test's hook refers to a local vector that is gone by now, so it is dropped
        // before anything else can append.
        EventSink::onAppend = nullptr;
        Statics::ResetAll();
    }

    static std::vector<Json> Design() { return FirstAnalyticsService::Sink().Take(); }
    static std::vector<Json> Named() { return SecondAnalyticsService::Sink().Take(); }
};

struct SplitCase {
    const char* value;
    bool sent;
    const char* params;  // what the second service receives, as JSON
};

TEST_F(AnalyticsServicesTest, DesignEvent_PartCountDecidesAndPartsNest) {
    // The value is split at every colon and sent when that gives two to four parts, empty ones
    // included: "a::b" makes three, while "::::" makes five and is refused. The last part becomes
    // the innermost value, the parts before it become nested keys, and spaces are kept, as in "
    // ADVERTY".
    const SplitCase cases[] = {
        {"level:3", true, R"({"level":"3"})"},
        {"level-7:time:45", true, R"({"level-7":{"time":"45"}})"},
        {"a:b:c:d", true, R"({"a":{"b":{"c":"d"}}})"},
        {"a::b", true, R"({"a":{"":"b"}})"},
        {":", true, R"({"":""})"},
        {"Banner Adverty vs Gadsme: ADVERTY", true, R"({"Banner Adverty vs Gadsme":" ADVERTY"})"},
        {"Complete", false, nullptr},
        {"", false, nullptr},
        {"a:b:c:d:e", false, nullptr},
        {"::::", false, nullptr},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.value);
        AnalyticsServices::Instance().SendDesignEvent("level_finish", c.value);
        auto design = Design();
        auto named = Named();
        // A refused value must reach neither service. The continue also keeps its null params away
        // from Json::parse.
        if (!c.sent) {
            EXPECT_TRUE(design.empty());
            EXPECT_TRUE(named.empty());
            continue;
        }
        ASSERT_EQ(design.size(), 1u);
        EXPECT_EQ(design[0]["id"], std::string("level_finish:") + c.value);
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0]["name"], "level_finish");
        EXPECT_EQ(named[0]["params"], Json::parse(c.params));
    }
}

TEST_F(AnalyticsServicesTest, DesignEvent_FirstServiceHearsBeforeSecond) {
    std::vector<std::string> order;
    // Recording sink names at the moment of each append captures the order across both services,
    // which the two sinks read separately would not show.
    EventSink::onAppend = [&](const EventSink& sink, const Json&) { order.push_back(sink.name()); };
    AnalyticsServices::Instance().SendDesignEvent("level_start", "level:3");
    EXPECT_EQ(order, (std::vector<std::string>{"design", "events"}));
}

TEST_F(AnalyticsServicesTest, FirstUseStartsTheFirstServiceOnce) {
    EXPECT_FALSE(FirstAnalyticsService::IsInitialized());
    for (int i = 0; i < 5; ++i) AnalyticsServices::Instance().SendDesignEvent("level_start", "level:" + std::to_string(i));
    // The first send starts the service; the other four must find it running.
    EXPECT_EQ(FirstAnalyticsService::InitializeCount(), 1);
    EXPECT_EQ(Design().size(), 5u);
}

TEST_F(AnalyticsServicesTest, ParameterEvents_ReachOnlyTheirService) {
    IAnalyticsServices& analytics = AnalyticsServices::Instance();
    analytics.SendSimpleParameterEvent("AddFeatures", "NewSkin", 3);
    analytics.SendSimpleParameterEvent("AddFeatures", "Rename", "Complete");
    auto named = Named();
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0]["params"], Json::parse(R"({"NewSkin":3})"));  // a number, not text
    EXPECT_EQ(named[1]["params"], Json::parse(R"({"Rename":"Complete"})"));
    EXPECT_TRUE(Design().empty());

    // The flat form goes the other way: to the first service alone, with name and value joined by
    // a colon.
    analytics.SendSimpleParameterEventFlat("AddFeatures", "Complete");
    auto design = Design();
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["id"], "AddFeatures:Complete");
    EXPECT_TRUE(Named().empty());
}

}  // namespace
