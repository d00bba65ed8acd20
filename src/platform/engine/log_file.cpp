/*
 * Appends log lines to one file through a buffer and starts a fresh file when the size limit would
 * be passed. Open and Write both go through Start, which renames the old file if asked, opens the
 * path and writes the header.
 */
#include "platform/engine/log_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

std::unique_ptr<LogFile> LogFile::Open(std::string path, std::string header, std::string& error, size_t maxBytes) {
    std::unique_ptr<LogFile> file(new LogFile(std::move(path), std::move(header), maxBytes));
    std::error_code ec;
    auto size = std::filesystem::file_size(file->path_, ec);
    // A missing file sets ec, so nothing is moved aside then.
    if (!file->Start(!ec && size >= maxBytes, error)) return nullptr;
    return file;
}

LogFile::LogFile(std::string path, std::string header, size_t maxBytes)
    : path_(std::move(path)), header_(std::move(header)), maxBytes_(maxBytes) {}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

bool LogFile::Start(bool moveAside, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (moveAside) {
        fs::rename(path_, path_ + ".1", ec);
        if (ec) {
            error = "cannot move " + path_ + " aside: " + ec.message();
            return false;
        }
    }
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        error = "cannot open " + path_ + ": " + std::strerror(errno);
        return false;
    }
    // Must come before the first write to the stream. The buffer is a member, so it still exists
    // when the destructor closes the file.
    std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_);
    auto size = fs::file_size(path_, ec);
    bytes_ = ec ? 0 : static_cast<size_t>(size);
    Append(header_);
    std::fflush(file_);
    return true;
}

void LogFile::Write(std::string_view line, bool flush) {
    if (!file_) return;
    // A file holding only its header keeps it: an overlong line must not push the last run out.
    if (bytes_ + line.size() + 1 > maxBytes_ && bytes_ > header_.size() + 1) {
        // A long run that keeps logging starts a new file rather than growing this one.
        std::fclose(file_);
        // Cleared before Start, which may fail: later Writes then return early and the destructor
        // does not close the file twice.
        file_ = nullptr;
        std::string ignored;
        if (!Start(true, ignored)) return;
    }
    Append(line);
    if (flush) std::fflush(file_);
}

void LogFile::Append(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    bytes_ += line.size() + 1;
}
