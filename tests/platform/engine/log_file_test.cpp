/*
 * Checks the buffered log file and the way the global Log feeds it, using real files in a
 * temporary folder. A LogFile is opened with a header and a size limit, takes lines that wait in
 * memory until one asks to be flushed or the file is destroyed, and moves a full file to a single
 * ".1" beside it. The tests therefore reset the pointer, or call Log::CloseFile, before they read
 * the final contents. The last test goes through Log itself to check levels and line format.
 */
#include "platform/engine/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/log.h"

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep test programs running side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("mudline-logfile-" +
                                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                           "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "mudline.log").string();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        // Close before the folder is removed, so that the global Log does not keep a file open
        // there after a failed test.
        Log::CloseFile();
        Log::Clear();
        fs::remove_all(dir);
    }

    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<std::string> Lines(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path dir;
    std::string path;
};

TEST_F(LogFileTest, BuffersLinesUntilAnErrorLineOrTheClose) {
    std::string error;
    // A limit of 1 << 20 bytes is far above what is written here, so the file is never moved aside
    // and only the buffering is seen.
    auto file = LogFile::Open(path, "--- run 1 ---", error, 1 << 20);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(Read(path), "--- run 1 ---\n") << "the header is on disk at once";
    file->Write("warning: one", false);
    file->Write("warning: two", false);
    EXPECT_EQ(Read(path), "--- run 1 ---\n") << "warnings wait in the buffer";
    // The flag pushes out the whole buffer, not just this line, so the earlier warnings reach the
    // disk first and the order is kept.
    file->Write("error: three", true);
    EXPECT_EQ(Read(path), "--- run 1 ---\nwarning: one\nwarning: two\nerror: three\n");
    file->Write("warning: four", false);
    // Destroying the object writes what is still buffered; "warning: four" was not flushed by its
    // own flag.
    file.reset();
    EXPECT_EQ(Lines(path).back(), "warning: four");

    // The next run appends after its own header.
    file = LogFile::Open(path, "--- run 2 ---", error, 1 << 20);
    ASSERT_TRUE(file) << error;
    file.reset();
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"--- run 1 ---", "warning: one", "warning: two", "error: three",
                                                     "warning: four", "--- run 2 ---"}));
}

TEST_F(LogFileTest, AFullFileBecomesTheOneOldFileAndANewOneStarts) {
    const size_t limit = 200;
    std::string error;
    auto file = LogFile::Open(path, "--- run ---", error, limit);
    ASSERT_TRUE(file) << error;
    // With its newline a line takes 16 or 17 bytes, and the header takes 12. About eleven lines
    // fit in 200 bytes, so a hundred lines turn the file over several times. Every seventh line is
    // flushed, which mixes forced and buffered writes.
    for (int i = 0; i < 100; ++i) file->Write("warning: line " + std::to_string(i), i % 7 == 0);
    file.reset();

    EXPECT_LE(fs::file_size(path), limit);
    EXPECT_LE(fs::file_size(path + ".1"), limit);
    EXPECT_FALSE(fs::exists(path + ".2"));
    std::vector<std::string> current = Lines(path), old = Lines(path + ".1");
    ASSERT_GE(current.size(), 2u);
    ASSERT_GE(old.size(), 2u);
    // Each file opens with the run's header; the newest lines follow on from the old file's.
    EXPECT_EQ(current.front(), "--- run ---");
    EXPECT_EQ(old.front(), "--- run ---");
    EXPECT_EQ(current.back(), "warning: line 99");
    size_t firstCurrent = std::stoul(current[1].substr(current[1].rfind(' ') + 1));
    EXPECT_EQ(old.back(), "warning: line " + std::to_string(firstCurrent - 1));
}

TEST_F(LogFileTest, ALineLongerThanTheLimitDoesNotPushOutTheLastRun) {
    std::string error;
    auto file = LogFile::Open(path, "--- run ---", error, 100);
    ASSERT_TRUE(file) << error;
    file->Write("warning: short", false);
    // Each of these is longer than the limit of 100 on its own, yet it is written whole. The
    // second goes to a fresh file, which then holds just the header and the y line.
    file->Write(std::string(300, 'x'), false);
    file->Write(std::string(300, 'y'), false);
    file.reset();
    EXPECT_EQ(Lines(path).size(), 2u);
    EXPECT_EQ(Lines(path).back(), std::string(300, 'y'));
    EXPECT_EQ(Lines(path + ".1").back(), std::string(300, 'x'));
    EXPECT_FALSE(fs::exists(path + ".2"));
}

TEST_F(LogFileTest, AFileAlreadyFullIsMovedAsideWhenOpened) {
    // The temporary streams close at the end of their statements, so both files are on disk before
    // Open looks at them. The first is 151 bytes against a limit of 100.
    std::ofstream(path) << std::string(150, 'o') << '\n';
    std::ofstream(path + ".1") << "older\n";
    std::string error;
    auto file = LogFile::Open(path, "--- run ---", error, 100);
    ASSERT_TRUE(file) << error;
    file.reset();
    EXPECT_EQ(Read(path), "--- run ---\n");
    // The full file replaced the ".1" that was there; "older" is gone.
    EXPECT_EQ(Read(path + ".1"), std::string(150, 'o') + "\n");
}

TEST_F(LogFileTest, AFolderThatCannotBeWrittenIsAnError) {
    std::string error;
    // Open does not create the missing folder. It returns an empty result and names the path in
    // the error text.
    EXPECT_FALSE(LogFile::Open((dir / "missing" / "mudline.log").string(), "---", error, 100));
    EXPECT_NE(error.find("missing/mudline.log"), std::string::npos) << error;
}

TEST_F(LogFileTest, TheLogWritesItsLinesAtTheChosenLevelAndAbove) {
    std::string error;
    ASSERT_TRUE(Log::OpenFile(path, "--- run ---", LogLevel::Warning, error)) << error;
    Log::Info("starting");
    Log::Warning("careful");
    Log::Error("broken");
    Log::CloseFile();
    Log::Warning("after the close");
    std::vector<std::string> lines = Lines(path);
    // The header plus two lines: Info lies below the chosen level, and the last warning came after
    // the close.
    ASSERT_EQ(lines.size(), 3u) << Read(path);
    EXPECT_EQ(lines[0], "--- run ---");
    // Seconds since the start, then the line as it is echoed.
    EXPECT_NE(lines[1].find(" warning: careful"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(" error: broken"), std::string::npos) << lines[2];
    // stod reads the number at the front of the line and stops where it ends; it throws if the
    // line does not start with one.
    EXPECT_GE(std::stod(lines[1]), 0.0);

    ASSERT_TRUE(Log::OpenFile(path, "--- verbose run ---", LogLevel::Info, error)) << error;
    Log::Info("starting");
    Log::CloseFile();
    // The file was appended to, so only its last line belongs to this second run.
    EXPECT_NE(Lines(path).back().find(" info: starting"), std::string::npos);
}

}  // namespace
