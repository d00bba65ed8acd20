/*
 * Turns a screen size into pixels per canvas unit, either as a fixed number or by comparing the
 * screen with the reference resolution.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

void CanvasScaler::Describe(Fields<CanvasScaler>& f) {
    f("uiScaleMode", &CanvasScaler::uiScaleMode);
    f("scaleFactor", &CanvasScaler::scaleFactor);
    f("referenceResolution", &CanvasScaler::referenceResolution);
    f("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    return ScaleWithScreenSize({screenWidth, screenHeight}, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
    // The logarithms below need positive ratios, so an empty size gives the neutral scale 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    double logWidth = std::log2(static_cast<double>(screen.x) / reference.x);
    double logHeight = std::log2(static_cast<double>(screen.y) / reference.y);
    double t = Mathf::Clamp01(match);
    // Twice the reference width at equal height gives logs 1 and 0; match 0.5 then yields 2^0.5,
    // about 1.41.
    return static_cast<float>(std::exp2(logWidth + (logHeight - logWidth) * t));
}
