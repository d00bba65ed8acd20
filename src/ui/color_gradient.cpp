/*
 * Finds the pair of neighbouring keys around a value and blends their colours, which works only
 * while the keys stand in ascending time.
 */
#include "ui/color_gradient.h"

#include "platform/scene/field_registry.h"

void ColorGradientKey::Describe(Fields<ColorGradientKey>& f) {
    f("time", &ColorGradientKey::time);
    f("color", &ColorGradientKey::color);
}

void ColorGradient::Describe(Fields<ColorGradient>& f) { f("keys", &ColorGradient::keys); }

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white;
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const ColorGradientKey& a = keys[i - 1];
        const ColorGradientKey& b = keys[i];
        // The first key at or after t closes the segment: with keys at 0, 0.5 and 1, t = 0.75
        // passes over 0.5 and blends halfway between the last two.
        if (t <= b.time) return Color::Lerp(a.color, b.color, Mathf::InverseLerp(a.time, b.time, t));
    }
    return keys.back().color;
}
