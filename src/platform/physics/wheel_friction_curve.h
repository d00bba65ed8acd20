#pragma once

#include "platform/scene/field_registry.h"

// Tyre friction against slip: rises from 0 to the extremum with a flat top, falls
// to the asymptote and stays there. Values are coefficients of the normal load;
// stiffness multiplies them.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    static void Describe(Fields<WheelFrictionCurve>& f) {
        f("extremumSlip", &WheelFrictionCurve::extremumSlip);
        f("extremumValue", &WheelFrictionCurve::extremumValue);
        f("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
        f("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
        f("stiffness", &WheelFrictionCurve::stiffness);
    }
    // The curve at |slip|, without stiffness.
    float Evaluate(float slip) const;
};
