/*
 * Starts the game with its standard input and output on pipes and its error output in a file, then
 * trades one command line for one answer line. Send-style calls end in Exchange, which shares in_,
 * out_ and buffer_ and so belongs to one thread at a time; Signal reads just the process id.
 * Finish, Kill and the destructor end the child, and pid_ drops to -1 once the first two have
 * reaped it. The free functions build on this to get past windows of the running game.
 */
#include "driver_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

void DeclineTestDrive(DriverProcess& game) {
    const nlohmann::json open =
        game.Send({{"cmd", "get"}, {"path", "RaceHud/TryNewCar"}, {"component", "CanvasGroup"}, {"field", "alpha"}});
    // An answer without a value counts as 0, so a refused read is treated like a hidden window.
    if (open.value("value", 0.0) < 0.5) return;
    game.Send({{"cmd", "call"}, {"component", "TryNewCar"}, {"method", "TapToSkipTestDrive"}});
}

void DeclineOpponentCar(DriverProcess& game) {
    const std::string window = "MenuCanvas/SafeArea/FinalMenu/CarOpponentWindow";
    const nlohmann::json open = game.Send({{"cmd", "get"}, {"path", window}, {"component", "CarOpponentWindow"}, {"field", "init"}});
    if (open.value("value", false) != true) return;
    // Whether the test-drive button is active decides which of the two skip methods is called.
    const bool lost = game.Send({{"cmd", "object"}, {"path", window + "/ButtonTestDrive"}}).value("active", false);
    game.Send({{"cmd", "call"}, {"component", "CarOpponentWindow"}, {"method", lost ? "TapToSkipTestDrive" : "TapToSkipPrize"}});
}

// Returns false both when the button does not appear in time and when the tap on it is not taken.
bool DeclineBonusLevel(DriverProcess& game, double seconds) {
    const std::string skip = "MenuCanvas/SafeArea/FinalMenu/LevelBonus/ButtonNoThanks";
    if (game.Send({{"cmd", "wait"}, {"path", skip}, {"active", true}, {"timeout", seconds}})["ok"] != true) return false;
    return game.Send({{"cmd", "tap"}, {"path", skip}}).value("took", false);
}

// mkdtemp writes the chosen name over the X characters in place, so the string itself becomes the
// result. The directory is left for others to remove.
std::string MakeTempDir() {
    std::string pattern = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) + "/mudline-scenario-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

DriverProcess::DriverProcess(const std::string& dataDir, const std::vector<std::string>& extraArgs, bool headless)
    : stderrPath_(MakeTempDir() + "/stderr.txt") {
    // Makes a write to a game that has ended return an error, which Exchange handles, instead of
    // killing the test program. The setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {MUDLINE_BINARY, "--driver", "--data-dir", dataDir, "--seed", "7"};
    // MUDLINE_SCENARIO_WINDOW=1 shows any scenario in a window, to watch (and hear) it played.
    const char* window = std::getenv("MUDLINE_SCENARIO_WINDOW");
    if (headless && !(window && std::string(window) == "1" && std::getenv("DISPLAY"))) args.push_back("--headless");
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child must not keep the parent's ends: holding the write end of its own input, it would
    // not see end of file when the parent closes its side.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends for the same reason: with the write end still open here,
    // read() would wait forever after the game died.
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    in_ = toChild[1];
    out_ = fromChild[0];
}

DriverProcess::~DriverProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

// A vanished game becomes an ordinary failed answer, so callers can look at "ok" without a special
// case. Text that is not JSON throws.
nlohmann::json DriverProcess::SendRaw(const std::string& text) {
    std::string answer = Exchange(text);
    if (answer.empty()) return {{"ok", false}, {"error", "the game is gone"}};
    return nlohmann::json::parse(answer);
}

// The text must not contain a newline, or the game would see two commands while one answer is
// read. An empty result means the pipe failed or closed.
std::string DriverProcess::Exchange(const std::string& text) {
    std::string line = text + "\n";
    for (size_t sent = 0; sent < line.size();) {
        ssize_t n = write(in_, line.data() + sent, line.size() - sent);
        if (n <= 0) return {};
        sent += static_cast<size_t>(n);
    }
    // Output arrives in arbitrary pieces. If a read brings one whole line and the start of
    // another, the line is returned and the rest stays in buffer_ for the next call.
    while (true) {
        auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string answer = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return answer;
        }
        char chunk[4096];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

void DriverProcess::Signal(int signal) {
    // The check matters after Finish or Kill: kill() with -1 would signal every process this user
    // may reach.
    if (pid_ > 0) kill(pid_, signal);
}

// Sends quit, closes the input and waits without a time limit. Returns the exit code, 128 plus the
// signal number if a signal ended the game (137 for SIGKILL), or -1 if it was already reaped.
int DriverProcess::Finish() {
    if (pid_ <= 0) return -1;
    Send({{"cmd", "quit"}});
    close(in_);
    in_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void DriverProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string DriverProcess::StderrText() const {
    std::ifstream in(stderrPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json DriverProcess::Get(const std::string& component, const std::string& field) {
    // Gives null when the game refuses the read.
    return Send({{"cmd", "get"}, {"component", component}, {"field", field}}).value("value", nlohmann::json());
}

bool DriverProcess::WaitFor(const std::string& path, const std::string& component, const std::string& field,
                            const nlohmann::json& value, double seconds) {
    nlohmann::json command = {{"cmd", "wait"},    {"component", component}, {"field", field},
                              {"equals", value}, {"timeout", seconds}};
    // Without a path the game is left to find the component by its type.
    if (!path.empty()) command["path"] = path;
    return Send(command)["ok"] == true;
}

namespace {
const char* const kGiftWindow = "MenuCanvas/SafeArea/FinalMenu/GiftWindow";
const char* const kCollectionWindow = "MenuCanvas/SafeArea/CollectionWindow";

using json = nlohmann::json;

bool ActiveObject(DriverProcess& game, const std::string& path) {
    return game.Send({{"cmd", "object"}, {"path", path}}).value("active", false);
}
}  // namespace

bool PassGiftWindow(DriverProcess& game, double seconds) {
    const std::string gift = kGiftWindow;
    // No gift on the way (all collected, a bonus level, a lost race): nothing to pass. The window of
    // an earlier level stays active under the hidden final menu until the next finish screen hides
    // it: only a showing that takes a button counts.
    if (!game.WaitFor(gift, "Gift", "init", true, seconds)) return true;
    if (!game.WaitFor("MenuCanvas/SafeArea/FinalMenu", "CanvasGroup", "alpha", 1, 5)) return false;
    // Up to 200 rounds of 6 frames, 1200 frames or 20 seconds of game time. Stepping gives the
    // buttons time to become usable, and a tap that is not taken is simply tried again.
    for (int i = 0; i < 200; ++i) {
        game.Send({{"cmd", "step"}, {"frames", 6}});
        for (const char* button : {"/ButtonContinue", "/ButtonNoThanks"})
            if (ActiveObject(game, gift + button) && game.Send({{"cmd", "tap"}, {"path", gift + button}}).value("took", false))
                return true;
    }
    for (const char* part : {"", "/ButtonContinue", "/ButtonNoThanks", "/ButtonClaim"})
        std::fprintf(stderr, "gift window%s: %s\n", part,
                     game.Send({{"cmd", "object"}, {"path", gift + part}}).dump().substr(0, 300).c_str());
    std::fprintf(stderr, "ads: %s\n", game.Send({{"cmd", "ads"}}).dump().c_str());
    return false;
}

// A window that is already closed counts as success. Otherwise it waits for the fade-in before
// tapping, and the result is judged by the window having faded out, whichever way it was closed.
bool CloseCollectionWindow(DriverProcess& game) {
    const nlohmann::json open = game.Send({{"cmd", "call"}, {"component", "CollectionWindow"}, {"method", "IsOpen"}});
    if (open.value("result", false) != true) return true;
    game.WaitFor(kCollectionWindow, "CanvasGroup", "alpha", 1, 5);
    // The close button, as a player presses it; over a loading screen, the window's own close.
    if (!game.Send({{"cmd", "tap"}, {"path", std::string(kCollectionWindow) + "/Panel/Close"}}).value("took", false))
        game.Send({{"cmd", "call"}, {"component", "CollectionWindow"}, {"method", "Closed"}});
    return game.WaitFor(kCollectionWindow, "CanvasGroup", "alpha", 0, 5);
}
