/*
 * Covers the process-wide log: what it stores, how it counts errors, what it echoes to stderr and
 * how it takes lines from two threads. Storing, counting and echoing are separate, so hiding a
 * line from the echo leaves it in the buffer, and emptying the buffer leaves the count. The
 * fixture clears the log and resets the minimum echo level around each test, because these
 * settings outlast a test.
 */
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::SetMinimumEcho(LogLevel::Info);
        Log::Clear();
    }
    void TearDown() override {
        Log::Clear();
        Log::SetMinimumEcho(LogLevel::Info);
    }
};

TEST_F(LogTest, KeepsLinesVerbatimWithLevelAndTime) {
    Log::Error("Not enough money!");
    Log::Warning("  spaced\ttext  ");
    Log::Info("");
    const std::vector<LogLine>& lines = Log::Peek();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Not enough money!");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "  spaced\ttext  ");
    EXPECT_EQ(lines[2].level, LogLevel::Info);
    EXPECT_EQ(lines[2].text, "");
    EXPECT_GE(lines[0].time, 0);
    // Not strictly less: two lines written close together may carry the same clock value.
    EXPECT_LE(lines[0].time, lines[1].time);
    EXPECT_LE(lines[1].time, lines[2].time);
    EXPECT_LE(lines[2].time, Log::Now());
}

TEST_F(LogTest, TakeLinesEmptiesTheBufferButNotTheErrorCount) {
    Log::Error("a");
    Log::Info("b");
    Log::Error("c");
    std::vector<LogLine> taken = Log::TakeLines();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[2].text, "c");
    // Taking moves the lines out, so a second take finds nothing, while both errors stay counted
    // until Clear.
    EXPECT_TRUE(Log::TakeLines().empty());
    EXPECT_TRUE(Log::Peek().empty());
    EXPECT_EQ(Log::ErrorCount(), 2);
    Log::Clear();
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(LogTest, KeepsOnlyTheLastTenThousandLines) {
    for (size_t i = 0; i < Log::Capacity + 5; ++i) Log::Error("line " + std::to_string(i));
    std::vector<LogLine> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), Log::Capacity);
    EXPECT_EQ(lines.front().text, "line 5");
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Log::Capacity + 4));
    EXPECT_EQ(Log::ErrorCount(), static_cast<int>(Log::Capacity + 5));
}

TEST_F(LogTest, ContainsMatchesPartOfAKeptLine) {
    Log::Warning("Wheel collider has no body");
    EXPECT_TRUE(Log::Contains("no body"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Wheel collider"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Wheel collider"));
    EXPECT_FALSE(Log::Contains("engine"));
}

TEST_F(LogTest, EchoesToStderrWithTheLevelAndCanBeFiltered) {
    // SetUp turned the echo off; it must be on before the capture is compared.
    Log::SetEcho(true);
    ::testing::internal::CaptureStderr();
    Log::Error("boom");
    Log::Warning("careful");
    Log::Info("fyi");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: boom\nwarning: careful\ninfo: fyi\n");

    Log::SetMinimumEcho(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    Log::Info("hidden");
    Log::Warning("shown");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: shown\n");
    // The minimum level filters only the echo, so the hidden line is still stored.
    EXPECT_TRUE(Log::Contains("hidden"));

    Log::SetEcho(false);
    ::testing::internal::CaptureStderr();
    Log::Error("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Log::Contains("quiet"));
}

TEST_F(LogTest, AppendsFromAnotherThreadAreAllKept) {
    std::thread other([] {
        for (int i = 0; i < 500; ++i) Log::Error("audio");
    });
    for (int i = 0; i < 500; ++i) Log::Warning("main");
    // Joining before the lines are taken makes sure the other thread has finished; 500 + 500 lines
    // must then be there, in whatever order they mixed.
    other.join();
    EXPECT_EQ(Log::TakeLines().size(), 1000u);
    EXPECT_EQ(Log::ErrorCount(), 500);
}

}  // namespace
