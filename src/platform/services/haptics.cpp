/*
 * Turns each haptic call into one rumble request of a single length and two motor levels, then
 * logs it and keeps it in a history. Presets take their levels from a fixed table, patterns from
 * the averages of their rumble steps or, without usable steps, from the fallback preset. Both
 * paths fill a HapticEvent and end in Record, which is where the pad is driven. The global switch
 * is tested before any of this, so a muted call leaves no log line and no history entry.
 */
#include "platform/services/haptics.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/input/input.h"
#include "platform/scene/field_registry.h"

namespace {

constexpr size_t kHistoryCap = 256;

bool active = true;
std::vector<HapticEvent> history;

const bool kStaticsRegistered = Statics::Register(&Haptics::Reset);

// What a preset feels like on a pad: (low, high, milliseconds).
struct PresetRumble {
    float low;
    float high;
    int ms;
};

PresetRumble RumbleOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.0f, 0.3f, 20};
        case HapticPreset::Success: return {0.3f, 0.6f, 120};
        case HapticPreset::Warning: return {0.5f, 0.5f, 150};
        case HapticPreset::Failure: return {0.8f, 0.4f, 250};
        case HapticPreset::LightImpact: return {0.15f, 0.35f, 30};
        case HapticPreset::MediumImpact: return {0.35f, 0.55f, 40};
        case HapticPreset::HeavyImpact: return {0.7f, 0.7f, 50};
        case HapticPreset::RigidImpact: return {0.2f, 0.9f, 25};
        case HapticPreset::SoftImpact: return {0.5f, 0.1f, 60};
    }
    // Reached only by a value outside the enum. The zero length makes Record leave the pad alone.
    return {0, 0, 0};
}

// Drives the pad first, because the log line and the stored event both include whether a pad took
// the rumble.
void Record(HapticEvent event) {
    if (event.rumbleMilliseconds > 0)
        event.rumbled = Input::Rumble(event.rumbleLow, event.rumbleHigh, event.rumbleMilliseconds);

    char line[160];
    // Logs the pattern's length rather than its text; snprintf cuts the line to the buffer if it
    // is ever longer.
    if (event.patterned)
        std::snprintf(line, sizeof line, "Haptics: pattern (%zu chars, fallback %s), rumble %d ms low %.2f high %.2f%s",
                      event.patternText.size(), Haptics::PresetName(event.preset), event.rumbleMilliseconds,
                      event.rumbleLow, event.rumbleHigh, event.rumbled ? "" : " (no pad)");
    else
        std::snprintf(line, sizeof line, "Haptics: %s, rumble %d ms low %.2f high %.2f%s", Haptics::PresetName(event.preset),
                      event.rumbleMilliseconds, event.rumbleLow, event.rumbleHigh, event.rumbled ? "" : " (no pad)");
    Log::Info(line);

    // Drops the oldest before adding, so the 257th event pushes out the first.
    if (history.size() >= kHistoryCap) history.erase(history.begin());
    history.push_back(std::move(event));
}

}  // namespace

void HapticRumble::Describe(Fields<HapticRumble>& f) {
    f("durationsMs", &HapticRumble::durationsMs);
    f("lowFrequency", &HapticRumble::lowFrequency);
    f("highFrequency", &HapticRumble::highFrequency);
}

size_t HapticRumble::StepCount() const {
    // The shortest list decides, which keeps the loops below inside all three. With 3 durations, 2
    // low and 3 high values there are 2 steps, and the third duration is ignored.
    return std::min({durationsMs.size(), lowFrequency.size(), highFrequency.size()});
}

int HapticRumble::TotalMilliseconds() const {
    int total = 0;
    // A negative duration counts as zero. The means use the same rule, so their weights add up to
    // this total.
    for (size_t i = 0; i < StepCount(); ++i) total += std::max(0, durationsMs[i]);
    return total;
}

float HapticRumble::MeanLow() const {
    int total = TotalMilliseconds();
    // No steps, or steps without length, would otherwise divide by zero.
    if (total <= 0) return 0;
    float sum = 0;
    // Each level is limited to 0..1 and weighted by its duration. Steps of 10 ms at 1.0 and 30 ms
    // at 0.2 give (10 + 6) / 40 = 0.4.
    for (size_t i = 0; i < StepCount(); ++i) sum += std::max(0, durationsMs[i]) * std::clamp(lowFrequency[i], 0.0f, 1.0f);
    return sum / total;
}

float HapticRumble::MeanHigh() const {
    int total = TotalMilliseconds();
    if (total <= 0) return 0;
    float sum = 0;
    // Same weighting as MeanLow, on the high-frequency motor; change the two together.
    for (size_t i = 0; i < StepCount(); ++i) sum += std::max(0, durationsMs[i]) * std::clamp(highFrequency[i], 0.0f, 1.0f);
    return sum / total;
}

void Haptics::SetHapticsActive(bool on) { active = on; }

bool Haptics::hapticsActive() { return active; }

void Haptics::PlayPreset(HapticPreset preset) {
    if (!active) return;
    PresetRumble r = RumbleOf(preset);
    HapticEvent event;
    event.preset = preset;
    event.rumbleLow = r.low;
    event.rumbleHigh = r.high;
    event.rumbleMilliseconds = r.ms;
    Record(std::move(event));
}

void Haptics::PlayAdvanced(const std::string& patternText, const std::string& /*otherPatternText*/,
                           const HapticRumble& rumble, bool /*loop*/, HapticPreset fallback) {
    if (!active) return;
    HapticEvent event;
    event.patterned = true;
    // The fallback is stored even when the rumble steps are used, so the log can name it.
    event.preset = fallback;
    event.patternText = patternText;
    // A pad motor takes one level per call: the waveform's steps last a few tens of
    // milliseconds, so its duration-weighted mean over the whole length feels the same.
    if (rumble.TotalMilliseconds() > 0) {
        event.rumbleMilliseconds = rumble.TotalMilliseconds();
        event.rumbleLow = rumble.MeanLow();
        event.rumbleHigh = rumble.MeanHigh();
    } else {
        // No playable step: the fallback's pulse stands in. Success, for instance, gives 120 ms at
        // 0.3 low and 0.6 high.
        PresetRumble r = RumbleOf(fallback);
        event.rumbleMilliseconds = r.ms;
        event.rumbleLow = r.low;
        event.rumbleHigh = r.high;
    }
    Record(std::move(event));
}

// A reference to the live list: later haptics change it, so copy it to compare before and after.
const std::vector<HapticEvent>& Haptics::History() { return history; }

const char* Haptics::PresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::RigidImpact: return "RigidImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    return "None";
}

// Restores the switch as well, so a muted state does not carry over.
void Haptics::Reset() {
    active = true;
    history.clear();
}
