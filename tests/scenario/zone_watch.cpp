/*
 * Turns one drive into a summary per track zone. The constructor asks the running game for the
 * zones of the loaded level and keeps their extents along x, Sample appends the car's state as a
 * timed row, and Crossings afterwards matches rows to zones. Construction therefore has to wait
 * until the level is loaded, and samples must arrive in time order. Crossings works on a copy of
 * the zones and changes nothing, so it can be called again after more samples.
 */
#include "zone_watch.h"

#include <algorithm>
#include <cmath>

using nlohmann::json;

namespace {
// Matches only at the start of the path, so "SecondLane/Swamp" counts and "Track/SecondLane" does
// not.
bool OnSecondLane(const std::string& path) { return path.rfind("SecondLane", 0) == 0; }

// Degrees in (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

// The driver is kept by reference and has to outlive the watch.
ZoneWatch::ZoneWatch(DriverProcess& game) : game_(game) {
    const json cars = game.Send({{"cmd", "find"}, {"component", "PlayerController"}}).value("paths", json::array());
    // The first car found is the one followed. With none found the path stays empty and Sample
    // records nothing.
    if (!cars.empty()) car_ = cars[0].get<std::string>();
    auto add = [&](const std::string& kind, const std::string& path, float centre, float length) {
        ZoneCrossing z;
        z.kind = kind;
        z.path = path;
        // The position is the middle of the box: centre 100 and length 20 give 90 to 110.
        z.from = centre - length / 2;
        z.to = centre + length / 2;
        zones_.push_back(z);
    };
    // Returns false when the object has no position or no box size; a missing value reads as null,
    // which is not an array. The pit loop below relies on this to find its end.
    auto extent = [&](const std::string& path, float& centre, float& length) {
        json o = game.Send({{"cmd", "object"}, {"path", path}});
        json size = game.Send({{"cmd", "get"}, {"path", path}, {"component", "BoxCollider"}, {"field", "size"}})["value"];
        if (!o.contains("position") || !size.is_array()) return false;
        centre = o["position"][0].get<float>();
        length = size[0].get<float>();
        return true;
    };
    for (const char* component : {"Swamp", "TwistZone", "DeepHill"}) {
        const json found = game.Send({{"cmd", "find"}, {"component", component}});
        for (const json& p : found.value("paths", json::array())) {
            const std::string path = p.get<std::string>();
            float centre = 0, length = 0;
            if (OnSecondLane(path) || !extent(path, centre, length)) continue;
            std::string kind = component == std::string("TwistZone") ? "roll" : "";
            if (component == std::string("Swamp"))
                kind = game.Send({{"cmd", "get"}, {"path", path}, {"component", "Swamp"}, {"field", "isLava"}})["value"] == true ? "lava" : "swamp";
            if (component == std::string("DeepHill"))
                kind = game.Send({{"cmd", "get"}, {"path", path}, {"component", "DeepHill"}, {"field", "useWater"}})["value"] == true ? "water" : "dry";
            add(kind, path, centre, length);
        }
    }
    // The mud pits: the boxes of the level's mud floor, one under each pit.
    for (int k = 0;; ++k) {
        // Pits are numbered from 0 without gaps: the first number that cannot be measured ends the
        // search, and later ones would not be seen.
        const std::string path = "MudFloor/Floor/Pit" + std::to_string(k);
        float centre = 0, length = 0;
        if (!extent(path, centre, length)) break;
        add("pit", path, centre, length);
    }
    std::sort(zones_.begin(), zones_.end(), [](const ZoneCrossing& a, const ZoneCrossing& b) { return a.from < b.from; });
}

void ZoneWatch::Sample(float seconds) {
    if (car_.empty()) return;
    json o = game_.Send({{"cmd", "object"}, {"path", car_}});
    if (!o.contains("position")) return;
    // A missing field or a failed query yields null, which is not equal to true, so the flag reads
    // as false.
    auto flag = [&](const char* component, const char* field, const std::string& path = "") {
        json get = {{"cmd", "get"}, {"component", component}, {"field", field}};
        if (!path.empty()) get["path"] = path;
        return game_.Send(get)["value"] == true;
    };
    // The car faces +X turned a quarter about the vertical, so its roll about the track is the Euler Z.
    rows_.push_back({seconds, o["position"][0].get<float>(), o["position"][1].get<float>(), Signed(o["rotation"][2].get<float>()),
                     flag("PlayerController", "isSwampState"), flag("PlayerController", "deepHill"), flag("LevelDeepSystem", "activate"),
                     flag("WheelsMorph", "timerActive", car_) || flag("WheelsMorph", "active", car_)});
}

std::vector<ZoneCrossing> ZoneWatch::Crossings() const {
    std::vector<ZoneCrossing> out = zones_;
    // Speed along the track over the three tenths before sample i.
    auto speed = [&](size_t i) {
        // Sample 10 is measured against sample 7, samples 1 and 2 against sample 0, and sample 0
        // has speed 0. Times must grow from row to row, or this divides by zero.
        size_t j = i >= 3 ? i - 3 : 0;
        return i > j ? (rows_[i].x - rows_[j].x) / (rows_[i].t - rows_[j].t) : 0.0f;
    };
    for (ZoneCrossing& z : out) {
        // The row count stands for "not found". For a zone from 90 to 110 and rows at x = 85, 92,
        // 108 and 113, entry is row 1 and exit is row 3.
        size_t in = rows_.size(), out_ = rows_.size();
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (in == rows_.size() && rows_[i].x >= z.from) in = i;
            if (rows_[i].x > z.to) {
                out_ = i;
                break;
            }
        }
        // A swamp takes the car when its nose touches the zone, a few metres before the car's centre
        // gets there: the car enters when it first says it is in the swamp.
        if (z.kind == "swamp" || z.kind == "lava") {
            // The flag is accepted from 6 before the zone, so that a neighbouring swamp further
            // back is not taken for this one: with a start at 90, a flagged row at 85 counts and
            // one at 83 does not.
            for (size_t i = 0; i < rows_.size() && rows_[i].x <= z.to; ++i)
                if (rows_[i].swamp && rows_[i].x >= z.from - 6) {
                    in = std::min(in, i);
                    break;
                }
        }
        if (in == rows_.size()) continue;
        z.reached = true;
        z.left = out_ < rows_.size();
        z.entrySpeed = speed(in);
        z.exitSpeed = z.left ? speed(out_) : 0;
        // Both minima start from the entry row; left at their default of 0 they would hide any
        // higher value.
        z.minSpeed = z.entrySpeed;
        z.lowestY = rows_[in].y;
        // The exit row itself is included; if the car never left, the range stops at the last row.
        for (size_t i = in; i < std::min(out_ + 1, rows_.size()); ++i) {
            z.minSpeed = std::min(z.minSpeed, speed(i));
            z.lowestY = std::min(z.lowestY, rows_[i].y);
            const Row& r = rows_[i];
            // Roll zones have no flag of their own, so theirs stays false.
            if (z.kind == "swamp" || z.kind == "lava") z.flagged = z.flagged || r.swamp;
            if (z.kind == "water" || z.kind == "dry") z.flagged = z.flagged || r.deepHill;
            if (z.kind == "pit") z.flagged = z.flagged || r.deepFloor;
            z.wheelsBurn = z.wheelsBurn || r.burn;
        }
        // Roll is followed by time and not by place, since the car may still be rolling after it
        // has left the zone. With entry at 10 s the widest roll is taken from 10 to 14 s, and the
        // settled roll from the last row up to 16 s, or from the end of a shorter drive.
        const float t0 = rows_[in].t;
        for (const Row& r : rows_) {
            if (r.t >= t0 && r.t <= t0 + 4) z.maxRoll = std::max(z.maxRoll, std::fabs(r.roll));
            if (r.t <= t0 + 6) z.rollAfter = std::fabs(r.roll);
        }
    }
    return out;
}
