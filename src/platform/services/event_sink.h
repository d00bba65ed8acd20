#pragma once

// What one outside-service stand-in was sent: each event becomes one JSON line appended to
// <data dir>/<file>, and is also kept until the automation driver takes it. Each stand-in owns one
// sink for the whole process; without a data directory (unit tests) events are only kept. A file
// that would pass `fileLimit` is first renamed to <file>.1 (dropping the one before), so a
// long-played game keeps the latest events without the folder growing.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class EventSink {
public:
    // Kept events beyond this drop the oldest, so a long run nobody asks about stays small.
    static constexpr size_t Capacity = 10000;
    // Bytes an event file may hold before it is moved aside; every sink follows it.
    static inline size_t fileLimit = 4 << 20;

    EventSink(std::string name, std::string fileName);

    // A new event object that starts with "t", the game time in seconds (milliseconds kept).
    static nlohmann::ordered_json Stamped();

    // Writes the line and keeps the event.
    void Append(const nlohmann::ordered_json& event);
    // The events since the last Take, oldest first; empties the list.
    std::vector<nlohmann::ordered_json> Take();
    const std::vector<nlohmann::ordered_json>& Pending() const { return pending; }
    void Clear();

    const std::string& name() const { return name_; }
    // <data dir>/<file>, or empty without a data directory.
    std::string FilePath() const;

    // Sees every append of every sink, in order (tests check which service heard first).
    static inline std::function<void(const EventSink& sink, const nlohmann::ordered_json& event)> onAppend;

private:
    std::string name_;
    std::string fileName;
    std::vector<nlohmann::ordered_json> pending;
    std::string failedPath;  // the file we last failed to write, so the warning comes once
    std::string rotateFailedPath;  // likewise for moving a full file aside
};
