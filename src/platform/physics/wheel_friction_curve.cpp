/*
 * Rises along a parabola to the extremum, eases down a cubic to the asymptote, then stays
 * constant.
 */
#include "platform/physics/wheel_friction_curve.h"

#include <cmath>

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    if (extremumSlip > 0 && s <= extremumSlip) {
        float u = s / extremumSlip;
        // With the defaults, slip 0.2 gives u = 0.5 and returns 0.75.
        return extremumValue * (2 * u - u * u);
    }
    float span = asymptoteSlip - extremumSlip;
    if (span > 0 && s < asymptoteSlip) {
        float v = (s - extremumSlip) / span;
        return extremumValue + (asymptoteValue - extremumValue) * (3 * v * v - 2 * v * v * v);
    }
    return asymptoteValue;
}
