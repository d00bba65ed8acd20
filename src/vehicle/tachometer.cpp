/*
 * Turns a power value into a needle angle, a base position plus a tremble, and applies it alike to
 * the arrow and its shadow. The tremble's phase is kept between calls and advances by the frame
 * time, so SetRotate expects one call per frame.
 */
#include "vehicle/tachometer.h"

#include "platform/engine/time.h"
#include "platform/scene/field_registry.h"

void Tachometer::Describe(Fields<Tachometer>& f) {
    f("arrow", &Tachometer::arrow);
    f("arrowShadow", &Tachometer::arrowShadow);
    f("hardPowerMultiplierCurve", &Tachometer::hardPowerMultiplierCurve);
    f("hardPowerRotateCurve", &Tachometer::hardPowerRotateCurve);
    f("rotate", &Tachometer::rotate);
    f("addRotate", &Tachometer::addRotate);
    f("timerAddRotate", &Tachometer::timerAddRotate);
    f.Method("SetRotate", &Tachometer::SetRotate);
}

void Tachometer::SetRotate(float power) {
    // Power 0 gives 138 degrees, 0.5 gives 0 and 1 gives -138.
    rotate = Mathf::Lerp(138, -138, power);

    // The phase is evaluated before it wraps, so the curve sees its last key once per cycle.
    float phase = timerAddRotate + Time::deltaTime * 8;
    float tremble = hardPowerRotateCurve.Evaluate(phase) * 4;
    // A phase of 1.078 is kept as 0.078, so the overshoot is not lost.
    timerAddRotate = phase >= 1 ? phase - 1 : phase;
    addRotate = tremble * hardPowerMultiplierCurve.Evaluate(power);

    Quaternion needle = Quaternion::Euler(0, 0, rotate + addRotate);
    if (arrow) arrow->SetLocalRotation(needle);
    if (arrowShadow) arrowShadow->SetLocalRotation(needle);
}
