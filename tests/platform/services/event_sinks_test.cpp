/*
 * Tests the path of an analytics event from the service that sends it to its two destinations: a
 * file with one JSON object per line, and a list in memory that the driver's "events" command
 * hands out. Each service writes to a sink and file of its own. The tests cover the line format,
 * refused parameters, events sent before the start, a missing or blocked file, and the moving
 * aside of a full one. The size limit and the data path are program-wide, so TearDown puts them
 * back.
 */
#include "platform/services/event_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/analytics_driver_command.h"
#include "platform/services/attribution_service.h"
#include "platform/services/first_analytics_service.h"
#include "platform/services/second_analytics_service.h"
#include "platform/services/social_service.h"

namespace {

// Remembers the limit as it was, because one test lowers it and TearDown must restore it.
const size_t kFileLimit = EventSink::fileLimit;

class EventSinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        // The test name and process id keep tests that run at the same time out of each other's
        // folders. Removing the folder first clears what a process with the same id may have left.
        dataDir = std::filesystem::temp_directory_path() /
                  ("mudline-sinks-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        Application::persistentDataPath = dataDir.string();
        // Without this call design events would wait in a queue and not reach the file.
        FirstAnalyticsService::Initialize();
    }
    void TearDown() override {
        EventSink::fileLimit = kFileLimit;
        Application::persistentDataPath.clear();
        std::filesystem::remove_all(dataDir);
        Statics::ResetAll();
    }

    // A missing file gives an empty list, the same as an empty file.
    std::vector<std::string> Lines(const std::string& file) const {
        std::ifstream in(dataDir / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Calls the command's function directly, without a game process. It takes the events, so a
    // second call returns only newer ones.
    nlohmann::json Events(const std::string& sink) {
        nlohmann::json answer;
        std::string error;
        EXPECT_TRUE(AnalyticsDriverCommand({{"cmd", "events"}, {"sink", sink}}, answer, error)) << error;
        return answer["events"];
    }

    World world;
    std::filesystem::path dataDir;
};

TEST_F(EventSinksTest, EachServiceAppendsOneLinePerEventToItsFile) {
    // 30 frames of 1/60 s; this is the "t" of 0.5 in each line expected below.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);  // half a second of game time
    FirstAnalyticsService::NewDesignEvent("level_finish:level-7:time:45");
    FirstAnalyticsService::NewDesignEvent("level_start:level:8");
    SecondAnalyticsService::SendEvent("level_finish", {{"level-7", {{"time", "45"}}}});
    AttributionService::SendEvent("Ret_1", {{"Type", "Retention"}, {"Day", "1"}});

    EXPECT_EQ(Lines("analytics-design.jsonl"),
              (std::vector<std::string>{R"({"t":0.5,"id":"level_finish:level-7:time:45"})",
                                        R"({"t":0.5,"id":"level_start:level:8"})"}));
    EXPECT_EQ(Lines("analytics-events.jsonl"),
              std::vector<std::string>{R"({"t":0.5,"name":"level_finish","params":{"level-7":{"time":"45"}}})"});
    // The parameters were sent as Type, then Day, but are written as Day, then Type: the JSON
    // library keeps object keys sorted.
    EXPECT_EQ(Lines("attribution-events.jsonl"),
              std::vector<std::string>{R"({"t":0.5,"name":"Ret_1","params":{"Day":"1","Type":"Retention"}})"});
}

TEST_F(EventSinksTest, EventsCommandGivesWhatCameSinceTheLastCall) {
    SecondAnalyticsService::SendEvent("AddFeatures", {{"NewSkin", 3}});
    nlohmann::json first = Events("events");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["params"]["NewSkin"], 3);  // integers stay numbers
    EXPECT_TRUE(Events("events").empty());
    EXPECT_TRUE(Events("design").empty());
    EXPECT_TRUE(Events("social").empty());
    EXPECT_TRUE(Events("attribution").empty());
    // The file keeps everything.
    EXPECT_EQ(Lines("analytics-events.jsonl").size(), 1u);
}

TEST_F(EventSinksTest, EventsCommandNamesABadSink) {
    // A missing sink is reported by the key's name, an unknown one by the value that was given.
    nlohmann::json answer;
    std::string error;
    EXPECT_FALSE(AnalyticsDriverCommand({{"cmd", "events"}}, answer, error));
    EXPECT_NE(error.find("'sink'"), std::string::npos);
    EXPECT_FALSE(AnalyticsDriverCommand({{"cmd", "events"}, {"sink", "ads"}}, answer, error));
    EXPECT_NE(error.find("'ads'"), std::string::npos);
}

TEST_F(EventSinksTest, SecondServiceRefusesParametersOfAnotherShape) {
    // One case for each refused shape: a fraction, a whole number above the 32-bit limit of
    // 2147483647, and a list. Each logs one error and records no event.
    SecondAnalyticsService::SendEvent("bad", {{"speed", 1.5}});
    SecondAnalyticsService::SendEvent("bad", {{"big", 5000000000LL}});
    SecondAnalyticsService::SendEvent("bad", {{"list", {1, 2}}});
    EXPECT_TRUE(Events("events").empty());
    EXPECT_EQ(Log::ErrorCount(), 3);
}

TEST_F(EventSinksTest, DesignEventsBeforeStartAreQueued) {
    // Undoes the Initialize of SetUp, so that the event below arrives before the service has
    // started. The path is then set again, as in SetUp.
    Statics::ResetAll();
    Application::persistentDataPath = dataDir.string();
    FirstAnalyticsService::NewDesignEvent("Global:User use internet:Not connect");
    EXPECT_TRUE(Lines("analytics-design.jsonl").empty());
    // Starting the service writes the event that was waiting.
    FirstAnalyticsService::Initialize();
    EXPECT_EQ(Lines("analytics-design.jsonl").size(), 1u);
}

TEST_F(EventSinksTest, WithoutADataDirectoryEventsAreOnlyKept) {
    // With no folder to write to, the event must still reach the driver and nothing may be created
    // on disk.
    Application::persistentDataPath.clear();
    FirstAnalyticsService::NewDesignEvent("level_start:level:1");
    EXPECT_EQ(Events("design").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

TEST_F(EventSinksTest, UnwritableFileWarnsOnceAndKeepsTheEvent) {
    std::filesystem::create_directories(dataDir / "analytics-design.jsonl");  // a folder where the file goes
    FirstAnalyticsService::NewDesignEvent("level_start:level:1");
    FirstAnalyticsService::NewDesignEvent("level_start:level:2");
    EXPECT_EQ(Events("design").size(), 2u);
    int warnings = 0;
    for (const LogLine& line : Log::Peek()) warnings += line.level == LogLevel::Warning && line.text.find("EventSink") != std::string::npos;
    // Both writes fail, but only the first one warns; otherwise a blocked file would add a line to
    // the log for every event.
    EXPECT_EQ(warnings, 1);
}

TEST_F(EventSinksTest, AFullFileIsMovedAsideAndTheDriverStillGetsEveryEvent) {
    // A line here is a little over 50 bytes, so about five fit into 300, and the forty events fill
    // the file several times over.
    EventSink::fileLimit = 300;
    for (int i = 0; i < 10; ++i) SecondAnalyticsService::SendEvent("level_start", {{"level", std::to_string(i)}});
    // Taken halfway, so that the second call has to return exactly the thirty events sent after
    // it, from 10 to 39, although most have left the current file by then.
    nlohmann::json first = Events("events");
    for (int i = 10; i < 40; ++i) SecondAnalyticsService::SendEvent("level_start", {{"level", std::to_string(i)}});
    nlohmann::json second = Events("events");
    ASSERT_EQ(first.size(), 10u);
    ASSERT_EQ(second.size(), 30u);
    EXPECT_EQ(second.back()["params"]["level"], "39");

    const std::filesystem::path file = dataDir / "analytics-events.jsonl";
    ASSERT_TRUE(std::filesystem::exists(file.string() + ".1")) << "the full file was not moved aside";
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 300u);
    // Only one older file is kept, so a new move replaces the previous one and the earliest events
    // are no longer on disk.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    // Whole events in each file, the newest last, the old file ending where the new one begins.
    std::vector<std::string> current = Lines("analytics-events.jsonl");
    std::vector<std::string> old = Lines("analytics-events.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(old.empty());
    // Which event the old file begins with depends on the line lengths, so the count starts from
    // what is found there.
    int next = std::stoi(nlohmann::json::parse(old.front())["params"]["level"].get<std::string>());
    for (const auto& lines : {old, current})
        for (const std::string& line : lines) {
            // With exceptions turned off a cut line becomes a discarded value, and the check below
            // can show the line in question.
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(event.is_discarded()) << line;
            EXPECT_EQ(event["params"]["level"], std::to_string(next++)) << line;
        }
    // The numbers ran on without a gap through the old file and then the current one, up to event
    // 39.
    EXPECT_EQ(next, 40);
    // The other sinks keep their own files.
    FirstAnalyticsService::NewDesignEvent("level_start:level:1");
    EXPECT_EQ(Lines("analytics-design.jsonl").size(), 1u);
}

}  // namespace
