#pragma once

#include "platform/engine/component.h"
#include "platform/engine/curve.h"

template <class T>
class Fields;

// The race screen's rev needle: turns the throttle's power into a needle angle with a tremble
// that grows with the power. Placed on the HUD by the race HUD template; the throttle (Accelerator)
// drives it every frame. Owns nothing but its needle state.
class Tachometer : public Component {
public:
    Transform* arrow = nullptr;
    Transform* arrowShadow = nullptr;
    Curve hardPowerMultiplierCurve;
    Curve hardPowerRotateCurve;
    float rotate = 0;
    float addRotate = 0;
    float timerAddRotate = 0;

    static void Describe(Fields<Tachometer>& f);

    void SetRotate(float power);
};
