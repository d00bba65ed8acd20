#pragma once
// What the track's zones did to the player's car on one drive through the real game: the zones of
// the loaded level are read from the scene (swamps and lava, roll zones, deep hills with and without
// water, mud pits), the car is sampled every tenth of a second while it is driven, and each zone the
// car crossed is summed up as its entry and exit speed, the deepest and the widest roll it caused.

#include <string>
#include <vector>

#include "driver_process.h"

struct ZoneCrossing {
    std::string kind;   // "swamp", "lava", "roll", "water", "dry" or "pit"
    std::string path;
    float from = 0, to = 0;        // the zone's extent along the track
    bool reached = false;          // the car came into it
    bool left = false;             // and out of its far end
    float entrySpeed = 0, exitSpeed = 0, minSpeed = 0;
    float maxRoll = 0;             // widest roll (degrees) in the 4 s after entry
    float rollAfter = 0;           // roll 6 s after entry: the car has settled
    float lowestY = 0;             // the car's lowest height inside
    bool flagged = false;          // the car said it was in the zone (swamp, deep hill or mud floor flag)
    bool wheelsBurn = false;       // lava: the tyres began to burn
};

class ZoneWatch {
public:
    // Reads the zones of the level now loaded; the second lane's copies are the opponent's.
    explicit ZoneWatch(DriverProcess& game);
    // One sample of the car, after each tenth of a second driven.
    void Sample(float seconds);
    // The zones with what the car met in each, in the order of the track.
    std::vector<ZoneCrossing> Crossings() const;

private:
    struct Row {
        float t, x, y, roll;
        bool swamp, deepHill, deepFloor, burn;
    };
    DriverProcess& game_;
    std::string car_;
    std::vector<ZoneCrossing> zones_;
    std::vector<Row> rows_;
};
