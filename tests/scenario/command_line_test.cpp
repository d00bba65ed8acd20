// The command line of the real binary, as a player or a script types it: languages the game has no
// texts in, no display, fractional remote-config delays, a start scene that fails, and the log
// file the game keeps in its data folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

// The tests here run the game in two ways. RunGame spawns the binary, waits for it to end and
// hands back its exit code and standard error, which suits runs that stop by themselves.
// DriverProcess keeps a live game that answers JSON commands, for tests that look at its state
// midway. Lines and LinesContaining turn the captured text into counts, so a test can demand that
// a message is said exactly once. The log tests pass one data folder to several runs, because what
// a run leaves there for the next is what they check.
extern char** environ;

namespace {

const char* const kMainMenu = "MenuCanvas/SafeArea/MainMenu";

// exitCode stays -1 when the process could not be started. No real exit status is negative, so
// that case cannot pass for an expected 0, 1 or 3.
struct Outcome {
    int exitCode = -1;
    std::string err;
};

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A closing newline adds no empty line: "a\nb\n" gives two lines and empty text gives none. Blank
// lines in between do count, which matters where a test demands exactly one line of output.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts lines, not occurrences: a line holding `part` twice still adds one.
size_t LinesContaining(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (const std::string& line : Lines(text)) n += line.find(part) != std::string::npos;
    return n;
}

// The binary run to its end without the driver, standard input empty. `environment` changes its
// environment: NAME=VALUE sets a variable, a bare NAME takes it out. Killed after a minute.
Outcome RunGame(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> env;
    // An inherited variable is dropped when a change names it. For a bare NAME, find gives npos
    // and substr keeps the whole word; for "DISPLAY=:7913" it keeps "DISPLAY". The "=" added after
    // the name and the match at position 0 keep DISPLAY from also removing WAYLAND_DISPLAY or a
    // longer name that begins the same way.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool drop = false;
        for (const std::string& change : environment)
            drop = drop || entry.rfind(change.substr(0, change.find('=')) + "=", 0) == 0;
        if (!drop) env.push_back(entry);
    }
    // The new values go in after the old entries are gone, so the child does not see an inherited
    // value beside the changed one.
    for (const std::string& change : environment)
        if (change.find('=') != std::string::npos) env.push_back(change);
    std::vector<std::string> all = {MUDLINE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all` and `env`, so neither vector may change from
    // here until the spawn. posix_spawn finds the end of each array by its null pointer.
    std::vector<char*> argv, envp;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Standard error goes to a file, not a pipe: nobody reads while the child runs, and a full
    // pipe would block it.
    std::string errPath = MakeTempDir() + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome run;
    // posix_spawn returns its error number directly. There is no child to wait for then, so the
    // untouched Outcome goes back.
    if (rc != 0) return run;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, waitpid returns 0 only while the child is still running; its pid or an error
    // ends the loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The killed child still has to be reaped, and this blocking wait also fills in the
            // status decoded below.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A death by signal is reported the way shells do it: a run killed at the deadline gives 128 +
    // 9 = 137, which no test expects.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = ReadFile(errPath);
    return run;
}

struct LanguageCase {
    const char* code;
    bool warns;
    const char* settings;  // the settings button's text
};

TEST(CommandLine, ALanguageWithoutTextsSaysItPlaysInEnglish) {
    const LanguageCase cases[] = {
        {"xx", true, "Settings"},  // no language at all
        {"fi", true, "Settings"},  // a language, but the game has no texts in it
        {"de", false, "Optionen"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.code);
        DriverProcess game(MakeTempDir(), {"--language", c.code});
        ASSERT_TRUE(game.WaitFor(kMainMenu, "CanvasGroup", "alpha", 1, 20)) << game.StderrText();
        json text = game.Send({{"cmd", "call"}, {"component", "SystemLocalization"}, {"method", "GetKeySettings"}});
        EXPECT_EQ(text["result"], c.settings) << text.dump();
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
        std::string quoted = std::string("'") + c.code + "'";
        // Counted after Finish, so the whole run is covered: one line for a language without
        // texts, none for German.
        EXPECT_EQ(LinesContaining(game.StderrText(), "--language"), c.warns ? 1u : 0u) << game.StderrText();
        if (c.warns) {
            for (const std::string& line : Lines(game.StderrText()))
                if (line.find("--language") != std::string::npos) {
                    EXPECT_EQ(line.rfind("warning: ", 0), 0u) << line;
                    EXPECT_NE(line.find(quoted), std::string::npos) << line;
                    EXPECT_NE(line.find("English (en)"), std::string::npos) << line;
                }
        }
    }
}

TEST(CommandLine, WithoutADisplayAWindowedRunExitsOneAndSaysHowToRunHeadless) {
    // No display named at all, and one named that nobody answers at.
    for (const char* display : {"DISPLAY", "DISPLAY=:7913"}) {
        SCOPED_TRACE(display);
        // WAYLAND_DISPLAY and SDL_VIDEODRIVER go too, or the desktop of the machine running the
        // test could still give the game a window.
        Outcome run = RunGame({"--data-dir", MakeTempDir(), "--frames", "30"}, {display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(LinesContaining(run.err, "No display found. To run without a window:"), 1u) << run.err;
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    }
}

TEST(CommandLine, RemoteConfigArrivesAfterAFractionOfASecond) {
    DriverProcess game(MakeTempDir(), {"--remote-config", "after=0.5"});
    // The two checks bracket the half second. At 60 frames a second, 20 frames are 0.33 s and 40
    // are 0.67 s. A delay cut to 0 s would fail the first check, one rounded up to 1 s the second.
    json step = game.Send({{"cmd", "step"}, {"frames", 20}});
    ASSERT_EQ(step["ok"], true) << step.dump() << game.StderrText();
    EXPECT_EQ(game.Get("ABTesting", "init"), false);
    game.Send({{"cmd", "step"}, {"frames", 20}});
    EXPECT_EQ(game.Get("ABTesting", "init"), true);
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

TEST(CommandLine, ABadRemoteConfigDelayIsRefusedWithExitCodeOne) {
    // Each value breaks differently: no number, a negative one, a word, trailing text, a number
    // refused for its size, one beyond the range of a double, and NaN, for which every ordering
    // comparison is false. The last is no known mode at all.
    for (const char* mode : {"after=", "after=-1", "after=half", "after=0.5s", "after=3601", "after=1e400", "after=nan",
                             "sometimes"}) {
        SCOPED_TRACE(mode);
        Outcome run = RunGame({"--headless", "--data-dir", MakeTempDir(), "--frames", "1", "--remote-config", mode});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(LinesContaining(run.err, std::string("--remote-config needs on, off or after=SECONDS")), 1u) << run.err;
        EXPECT_NE(run.err.find(std::string("'") + mode + "'"), std::string::npos) << run.err;
    }
}

TEST(CommandLine, AStartSceneThatFailsIsReportedOnceWithExitCodeThree) {
    // A scene that is not there, and one that is not JSON, in a content folder of its own.
    namespace fs = std::filesystem;
    fs::path content = MakeTempDir();
    // Only the scenes folder is the test's own. The rest links to the real content, so a broken
    // scene can be added without touching it.
    for (const char* folder : {"physics", "templates", "localization", "text", "animations"})
        fs::create_directory_symlink(fs::path(MUDLINE_CONTENT_DIR) / folder, content / folder);
    fs::create_directory(content / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it. The doubled comma makes it invalid JSON.
    std::ofstream(content / "scenes" / "Broken.json") << "{\"objects\": [ {\"name\": \"Cube\",,}";
    for (const char* scene : {"NoSuchScene", "Broken"}) {
        SCOPED_TRACE(scene);
        Outcome run = RunGame({"--headless", "--data-dir", MakeTempDir(), "--content-dir", content.string(), "--frames", "5",
                           "--scene", scene});
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_EQ(LinesContaining(run.err, std::string(scene) + ".json"), 1u) << run.err;
        // Together with the check above, this means the line naming the scene file is the only
        // output, not one message among several.
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    }
}

TEST(CommandLine, EachRunLeavesItsWarningsInTheDataFolderLog) {
    namespace fs = std::filesystem;
    fs::path dir = MakeTempDir();
    for (int run = 0; run < 2; ++run) {
        Outcome r = RunGame({"--headless", "--data-dir", dir.string(), "--frames", "3", "--language", "xx"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    std::string log = ReadFile(dir / "mudline.log");
    std::vector<std::string> lines = Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("--- mudline ", 0), 0u) << log;
    // Two headers after two runs show that the second run appended to the log instead of replacing
    // it.
    EXPECT_EQ(LinesContaining(log, "--- mudline "), 2u) << log;
    EXPECT_EQ(LinesContaining(log, ", started 20"), 2u) << log;
    EXPECT_EQ(LinesContaining(log, "warning: --language 'xx'"), 2u) << log;
    EXPECT_EQ(LinesContaining(log, "info: "), 0u) << "info lines only with --verbose\n" << log;

    Outcome verbose = RunGame({"--headless", "--data-dir", dir.string(), "--frames", "3", "--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    // The log still holds the earlier runs, but they left no info lines, so whatever is found here
    // came from the verbose run.
    EXPECT_GT(LinesContaining(ReadFile(dir / "mudline.log"), "info: "), 0u);

    // The error that stops a run is in the log too.
    Outcome failed = RunGame({"--headless", "--data-dir", dir.string(), "--frames", "3", "--scene", "NoSuchScene"});
    ASSERT_EQ(failed.exitCode, 3) << failed.err;
    // This counts over the whole log, so it also shows that the three successful runs before wrote
    // no error line.
    EXPECT_EQ(LinesContaining(ReadFile(dir / "mudline.log"), "error: "), 1u);
}

TEST(CommandLine, AFullLogIsMovedAsideWhenTheNextRunStarts) {
    namespace fs = std::filesystem;
    fs::path dir = MakeTempDir();
    // 1 << 20 is 1,048,576 bytes, a log large enough to be moved aside at the next start.
    const std::string old(1 << 20, 'o');
    std::ofstream(dir / "mudline.log") << old;
    std::ofstream(dir / "mudline.log.1") << "older still";
    Outcome r = RunGame({"--headless", "--data-dir", dir.string(), "--frames", "3", "--language", "xx"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both megabyte strings on a
    // failure.
    EXPECT_TRUE(ReadFile(dir / "mudline.log.1") == old) << "the full log is the one old file kept";
    std::string log = ReadFile(dir / "mudline.log");
    // Had the run appended to the old log, the file would be over a megabyte.
    EXPECT_LT(log.size(), 4096u);
    EXPECT_EQ(log.rfind("--- mudline ", 0), 0u) << log.substr(0, 200);
    EXPECT_FALSE(fs::exists(dir / "mudline.log.2"));
}

}  // namespace

// --profile measures every frame from the start and prints its table at exit (beside the log when
// the driver holds standard output); the driver's "profile" reads, restarts and stops it.
TEST(CommandLine, ProfileTableAtExitAndTheDriversProfileCommand) {
    DriverProcess game(MakeTempDir(), {"--profile"});
    ASSERT_EQ(game.Send({{"cmd", "step"}, {"frames", 120}})["ok"], true) << game.StderrText();
    json profile = game.Send({{"cmd", "profile"}});
    ASSERT_EQ(profile["ok"], true) << profile.dump();
    // At least 120, since measuring begins at the start and frames before the step command may
    // count too.
    EXPECT_GE(profile["frames"].get<int>(), 120);
    EXPECT_EQ(profile["measuring"], true);
    std::vector<std::string> names;
    for (const json& s : profile["sections"]) names.push_back(s["name"]);
    for (const char* expected : {"scripts: Update", "physics step", "scene loading", "store commit"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    json restarted = game.Send({{"cmd", "profile"}, {"start", true}});
    // Starting again clears the count, which is why the next check can ask for exactly the 30
    // frames stepped.
    EXPECT_EQ(restarted["frames"], 0);
    game.Send({{"cmd", "step"}, {"frames", 30}});
    json stopped = game.Send({{"cmd", "profile"}, {"stop", true}});
    EXPECT_EQ(stopped["frames"], 30);
    EXPECT_EQ(stopped["measuring"], false);
    game.Send({{"cmd", "step"}, {"frames", 10}});
    EXPECT_EQ(game.Send({{"cmd", "profile"}})["frames"], 30) << "a stopped profile kept counting";
    // `start` must be a boolean, and asking to start and stop at once is refused.
    EXPECT_EQ(game.Send({{"cmd", "profile"}, {"start", "yes"}})["ok"], false);
    EXPECT_EQ(game.Send({{"cmd", "profile"}, {"start", true}, {"stop", true}})["ok"], false);

    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    // The exit table still says 30 frames, so neither the 10 frames after the stop nor the two
    // refused commands changed the measurement.
    EXPECT_NE(game.StderrText().find("profile: 30 frames, microseconds per frame"), std::string::npos) << game.StderrText();
}
