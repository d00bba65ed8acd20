// The process-wide log: errors, warnings and info lines, echoed to stderr, kept (the last
// 10,000) for the automation driver's `log` command and for tests, and written to a log file
// once the app opens one. Static, lives as long as the process; appends are locked so the audio
// thread may log too.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    double time;  // seconds since the process started, steady clock
};

class Log {
public:
    static constexpr size_t Capacity = 10000;
    // A log file past this size is moved aside as FILE.1.
    static constexpr size_t FileBytes = 1 << 20;

    // The text is kept and echoed exactly as given.
    static void Error(std::string_view text);
    static void Warning(std::string_view text);
    static void Info(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Echo to stderr as "error: TEXT" / "warning: TEXT" / "info: TEXT"; on by default.
    static void SetEcho(bool on);
    // Lines below this level are still kept, only not echoed.
    static void SetMinimumEcho(LogLevel level);

    // Also writes the lines at `minimum` and above to `path` (see LogFile), starting with `header`.
    // False with `error` set when the file cannot be opened; the log goes on without it.
    static bool OpenFile(const std::string& path, const std::string& header, LogLevel minimum, std::string& error,
                         size_t maxBytes = FileBytes);
    // Flushes and closes the log file, if one is open.
    static void CloseFile();

    // Returns the kept lines, oldest first, and empties the buffer (error count unchanged).
    static std::vector<LogLine> TakeLines();
    // The kept lines without taking them; the reference holds until the next Peek.
    static const std::vector<LogLine>& Peek();
    // Errors since the start or the last Clear, including those dropped from the buffer.
    static int ErrorCount();
    // Empties the buffer and resets the error count.
    static void Clear();
    // Whether a kept line's text contains `text`.
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);

    static const char* LevelName(LogLevel level);
    // Seconds since the process started, the clock of LogLine::time.
    static double Now();
};
