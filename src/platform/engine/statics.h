#pragma once

#include <functional>

// Class-level state of the game (progress record, race flags, instances) lives in
// static fields, as the game's behaviour expects. Each owner registers a reset here
// once, so tests and repeated runs in one process start from the same values.

class Statics {
public:
    // Returns true so it can initialise a static in the registering file.
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};
