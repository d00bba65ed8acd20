/*
 * Sends each event two ways: into a bounded list in memory, then as a line at the end of a file.
 * The memory copy and the hook come first, so they work without a data directory or when writing
 * fails. File trouble is logged and never reaches the caller.
 */
#include "platform/services/event_sink.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

EventSink::EventSink(std::string name, std::string fileName) : name_(std::move(name)), fileName(std::move(fileName)) {}

nlohmann::ordered_json EventSink::Stamped() {
    nlohmann::ordered_json event = nlohmann::ordered_json::object();
    // A float time printed as a double carries noise digits; milliseconds are plenty for a log.
    event["t"] = std::round(static_cast<double>(Time::time) * 1000.0) / 1000.0;
    return event;
}

std::string EventSink::FilePath() const {
    if (Application::persistentDataPath.empty()) return {};
    return (std::filesystem::path(Application::persistentDataPath) / fileName).string();
}

void EventSink::Append(const nlohmann::ordered_json& event) {
    // Making room before adding keeps the list at Capacity or below.
    if (pending.size() >= Capacity) pending.erase(pending.begin());
    pending.push_back(event);
    if (onAppend) onAppend(*this, event);

    std::string path = FilePath();
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Game texts are not guaranteed UTF-8; a stray byte must not lose the event.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    std::error_code noFile;
    auto size = std::filesystem::file_size(path, noFile);
    // A missing file sets `noFile` and skips this. An empty one is not moved, so a line longer
    // than the limit is still written. With the limit at 4194304, a file of 4194300 bytes and a
    // line of 10 would reach 4194310, so the file moves first.
    if (!noFile && size > 0 && size + line.size() > fileLimit) {
        std::error_code error;
        std::filesystem::rename(path, path + ".1", error);
        if (error && rotateFailedPath != path) Log::Warning("EventSink: cannot move " + path + " aside: " + error.message());
        // Success clears the mark, so a new failure later is reported again.
        rotateFailedPath = error ? path : std::string();
    }
    std::ofstream out(path, std::ios::app);
    out << line;
    out.flush();
    if (!out) {
        if (failedPath != path) Log::Warning("EventSink: cannot append the " + name_ + " events to " + path);
        failedPath = path;
        return;
    }
    failedPath.clear();
}

std::vector<nlohmann::ordered_json> EventSink::Take() {
    std::vector<nlohmann::ordered_json> taken;
    taken.swap(pending);
    return taken;
}

void EventSink::Clear() { pending.clear(); }
