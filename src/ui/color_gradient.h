#pragma once
// A colour by a value 0..1: keys of (time, colour) blended linearly, the end colours held outside
// them (white with no keys). A plain value configured on the components that tint by a curve, e.g.
// ButtonScalerAnimation; written as {"keys": [{"time": 0, "color": "#FFFFFF"}, ...]}.

#include <vector>

#include "platform/engine/math.h"

template <class T>
class Fields;

struct ColorGradientKey {
    float time = 0;
    Color color = Color::white;

    static void Describe(Fields<ColorGradientKey>& f);
};

struct ColorGradient {
    std::vector<ColorGradientKey> keys;  // in ascending time

    static void Describe(Fields<ColorGradient>& f);

    Color Evaluate(float t) const;
};
