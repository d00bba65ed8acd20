#pragma once

// The haptics service as the game sees it: preset pulses, patterned haptics and one global switch.
// This desktop stand-in writes one log line per haptic and shakes every connected gamepad with the
// pattern's amplitudes. Static, process-wide; nothing to create.

#include <string>
#include <vector>

template <class T>
class Fields;

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

// A controller rumble: step i lasts durationsMs[i] at the given low- and high-frequency motor
// amplitudes (0..1). Configured on components as a plain record.
struct HapticRumble {
    std::vector<int> durationsMs;
    std::vector<float> lowFrequency;
    std::vector<float> highFrequency;

    static void Describe(Fields<HapticRumble>& f);

    // Steps that have all three values.
    size_t StepCount() const;
    int TotalMilliseconds() const;
    // Duration-weighted means over the steps; 0 without steps.
    float MeanLow() const;
    float MeanHigh() const;
};

// What one call played, kept for the log and for tests.
struct HapticEvent {
    bool patterned = false;          // PlayAdvanced rather than a preset
    HapticPreset preset = HapticPreset::LightImpact;  // the preset, or the fallback of a pattern
    std::string patternText;         // for devices with pattern support
    int rumbleMilliseconds = 0;      // 0: no gamepad rumble was asked
    float rumbleLow = 0;
    float rumbleHigh = 0;
    bool rumbled = false;            // a connected pad took it
};

class Haptics {
public:
    // The global switch (the settings' vibration toggle): while off nothing plays.
    static void SetHapticsActive(bool active);
    static bool hapticsActive();

    static void PlayPreset(HapticPreset preset);
    // The light selection tick of menus and buttons.
    static void Selection() { PlayPreset(HapticPreset::Selection); }

    // A patterned haptic: `patternText` for devices that read pattern texts, `otherPatternText` for
    // other phones (empty: none), `rumble` for gamepads, `fallback` for devices without pattern
    // support. This machine has no pattern device, so it plays the rumble on a pad and logs it.
    static void PlayAdvanced(const std::string& patternText, const std::string& otherPatternText,
                             const HapticRumble& rumble, bool loop, HapticPreset fallback);

    // Everything played since the last Reset, oldest first (capped at the last 256).
    static const std::vector<HapticEvent>& History();
    static const char* PresetName(HapticPreset preset);
    // Switch on, history empty.
    static void Reset();
};
