// A log kept on disk: lines appended to one file in the data folder through a buffer, so a
// warning costs the frame loop no system call; error lines are written through at once and the
// rest when the buffer fills or the file closes. Past `maxBytes`
// the file becomes FILE.1 (the one before is dropped) and a new one starts, so the last runs stay
// readable and the folder stays small. Owned by Log while it is open.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class LogFile {
public:
    // Opens `path` for appending, moving it aside first when it has already reached `maxBytes`, and
    // writes `header` as the run's first line. Returns null with `error` set when it cannot.
    static std::unique_ptr<LogFile> Open(std::string path, std::string header, std::string& error, size_t maxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // One line; `flush` writes it through at once (errors, so a crash right after keeps them).
    void Write(std::string_view line, bool flush);

private:
    LogFile(std::string path, std::string header, size_t maxBytes);
    // Opens the file for appending, first renaming a full one to FILE.1, and writes the header.
    bool Start(bool moveAside, std::string& error);
    void Append(std::string_view line);

    std::string path_;
    std::string header_;
    size_t maxBytes_;
    size_t bytes_ = 0;  // the file's size, counted as we write
    std::FILE* file_ = nullptr;
    char buffer_[16384];
};
