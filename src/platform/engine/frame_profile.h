#pragma once

// Where a frame's time goes, by section (a system, a component hook, a part of the physics step),
// for `--profile` and the driver's "profile" command. Off unless enabled: a section's scope then
// costs one branch. Each section's time is summed over a frame; the report gives each section's
// median and mean per frame, its slowest frame, and its share of the measured total.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class FrameProfile {
public:
    static bool enabled() { return enabled_; }
    static void Enable(bool on);
    // Forgets every frame measured so far; the sections stay.
    static void Clear();

    // The index of a section by its name, which must live as long as the process (a literal). A
    // section inside another (a part of the physics step) names that one as its parent: it is shown
    // under it and not counted twice in the total.
    static int Section(const char* name, int parent = -1);

    // Adds the time from its construction to its end to a section, while profiling is on.
    class Scope {
    public:
        explicit Scope(int section) : section_(section) {
            if (enabled_) start_ = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (enabled_ && section_ >= 0) Add(section_, std::chrono::steady_clock::now() - start_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int section_;
        std::chrono::steady_clock::time_point start_;
    };

    static void Add(int section, std::chrono::steady_clock::duration elapsed);
    // Closes the frame: each section's sum becomes one sample.
    static void EndFrame();

    struct Row {
        std::string name;
        int depth = 0;  // 1 for a part of another section
        double medianUs = 0, meanUs = 0, maxUs = 0, share = 0;
    };
    static int frames();
    // Sections in the order they were first named, each part after its parent; those never measured
    // are left out. Shares are of the top-level sections' total.
    static std::vector<Row> Report();
    // The report as a fixed-width table, one section per line.
    static std::string Table();
    static nlohmann::json Json();

private:
    static inline bool enabled_ = false;
};
