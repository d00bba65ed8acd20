/*
 * Collects log lines into one lazily built state and sends each to up to three places: stderr, an
 * open log file and a bounded buffer in memory. The echo and the file have their own minimum
 * levels, while the buffer takes every line. One mutex guards the fields that change, and the
 * functions using them lock it themselves, so none of these may be called while it is held.
 * Readers get copies or moved-out lines, not the live buffer.
 */
#include "platform/engine/log.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/engine/log_file.h"

namespace {

struct LogState {
    std::mutex mutex;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::deque<LogLine> lines;
    // Peek's own copy, kept apart from lines so that later appends do not alter what a caller is
    // reading.
    std::vector<LogLine> peeked;
    int errorCount = 0;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
    std::unique_ptr<LogFile> file;  // destroyed at exit, which flushes what is buffered
    LogLevel minimumFile = LogLevel::Warning;
};

// Built on first use so code logging during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Touch the state at start-up so line times count from the process start, not the first line.
[[maybe_unused]] const bool gStarted = (State(), true);

}  // namespace

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    double time = Now();
    std::lock_guard lock(s.mutex);
    // The level comparisons rely on the order of the enumerators: Info, Warning, Error.
    if (s.echo && level >= s.minimumEcho) {
        // Joined into one string first, so the line goes out in a single fwrite instead of in
        // pieces.
        std::string echoed = std::string(LevelName(level)) + ": ";
        echoed.append(text).push_back('\n');
        std::fwrite(echoed.data(), 1, echoed.size(), stderr);
    }
    if (s.file && level >= s.minimumFile) {
        // Seconds since the start; the run's header line carries the date.
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%9.3f ", time);
        std::string line = stamp;
        line.append(LevelName(level)).append(": ").append(text);
        s.file->Write(line, level == LogLevel::Error);
    }
    // Makes room before adding, so the buffer never holds more than Capacity lines.
    if (s.lines.size() >= Capacity) s.lines.pop_front();
    s.lines.push_back({level, std::string(text), time});
    if (level == LogLevel::Error) ++s.errorCount;
}

void Log::SetEcho(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void Log::SetMinimumEcho(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimumEcho = level;
}

bool Log::OpenFile(const std::string& path, const std::string& header, LogLevel minimum, std::string& error,
                   size_t maxBytes) {
    // A file already open is written out first, in case it is the same one.
    CloseFile();
    auto file = LogFile::Open(path, header, error, maxBytes);
    LogState& s = State();
    // Locked only here because CloseFile takes the same mutex, which is not recursive. Lines
    // logged between the two steps reach the buffer and the echo but no file.
    std::lock_guard lock(s.mutex);
    s.file = std::move(file);
    s.minimumFile = minimum;
    // Tests the member, since the local pointer was moved from. After a failed open it is null,
    // and Write skips the file.
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
}

std::vector<LogLine> Log::TakeLines() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Moves the strings out instead of copying them; the moved-from entries are then cleared.
    std::vector<LogLine> taken(std::make_move_iterator(s.lines.begin()), std::make_move_iterator(s.lines.end()));
    s.lines.clear();
    return taken;
}

const std::vector<LogLine>& Log::Peek() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.peeked.assign(s.lines.begin(), s.lines.end());
    return s.peeked;
}

int Log::ErrorCount() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.errorCount;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.peeked.clear();
    s.errorCount = 0;
}

bool Log::Contains(std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogLine& line : s.lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const LogLine& line : s.lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        default:
            return "info";
    }
}

double Log::Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - State().start).count(); }
