/*
 * Moves the mud floor between a lower limit and the shallow end. MoveUp raises a shared timer and
 * Update runs it down, turning it through a curve into a 0 to 1 blend that sets the floor's
 * height. Rapid growth bypasses the timer and raises the blend steadily, while a routine shifts
 * the lower limit itself.
 */
#include "vehicle/level_deep_system.h"

#include "platform/engine/time.h"

void LevelDeepSystem::Describe(Fields<LevelDeepSystem>& f) {
    f("floor", &LevelDeepSystem::floor);
    f("deepCurve", &LevelDeepSystem::deepCurve);
    f("floorChangeCurve", &LevelDeepSystem::floorChangeCurve);
    f("wormCurve", &LevelDeepSystem::wormCurve);
    f("floorMaxPosition", &LevelDeepSystem::floorMaxPosition);
    f("floorMinPosition", &LevelDeepSystem::floorMinPosition);
    f("activate", &LevelDeepSystem::activate);
    f("lerpPower", &LevelDeepSystem::lerpPower);
    f("lerpDeep", &LevelDeepSystem::lerpDeep);
    f("powerCalculateTimer", &LevelDeepSystem::powerCalculateTimer);
    f("minimumPositionFloor", &LevelDeepSystem::minimumPositionFloor);
    f("rapidGrowth", &LevelDeepSystem::rapidGrowth);
    f("growAnimationTimer", &LevelDeepSystem::growAnimationTimer);
    f.Method("MoveUp", &LevelDeepSystem::MoveUp);
    f.Method("ResetDeep", &LevelDeepSystem::ResetDeep);
    f.Method("SetRapidGrowth", &LevelDeepSystem::SetRapidGrowth);
    f.Method("Activate", &LevelDeepSystem::Activate);
}

void LevelDeepSystem::MoveUp(float durationPower) {
    // Update takes off 0.15 a second, so one call a frame at the fixed 0.16 gains just 0.01 a
    // second, while the curve's rate can differ widely.
    float rate = activate ? wormCurve.Evaluate(durationPower) : 0.16f;
    powerCalculateTimer = Mathf::Clamp01(powerCalculateTimer + Time::deltaTime * rate);
}

void LevelDeepSystem::ResetDeep() { powerCalculateTimer = 1; }

void LevelDeepSystem::SetRapidGrowth(bool isRapidGrow) {
    rapidGrowth = isRapidGrow;
    // Rewound so that the limit's animation plays from its beginning; it takes about 3.3 seconds
    // at 0.3 a second.
    growAnimationTimer = 0;
    StartRoutine(GrowFloorLimit(isRapidGrow));
}

void LevelDeepSystem::Activate(bool activateValue) { activate = activateValue; }

// Each call runs its own sequence on the shared timer: the player's and the
// opponent's set-up in one frame make the animation twice as fast.
Routine LevelDeepSystem::GrowFloorLimit(bool grow) {
    while (growAnimationTimer < 1) {
        growAnimationTimer += Time::deltaTime * 0.3f;
        float t = floorChangeCurve.Evaluate(growAnimationTimer);
        // With the default limits, growing runs from -6 to -2.85, and a curve value of 0.5 gives
        // -4.425. Shrinking swaps the two ends.
        minimumPositionFloor = grow ? Mathf::Lerp(floorMinPosition, floorMaxPosition, t)
                                    : Mathf::Lerp(floorMaxPosition, floorMinPosition, t);
        co_await Wait::Frames{1};
    }
}

void LevelDeepSystem::Start() {
    if (floor) {
        Vector3 p = floor->transform()->localPosition();
        floor->transform()->SetLocalPosition({p.x, -2.4f, p.z});
    }
    // Half full: with no throttle it runs out after about 3.3 seconds.
    powerCalculateTimer = 0.5f;
}

void LevelDeepSystem::Update() {
    if (rapidGrowth) {
        // Climbs by 0.1 a second, so 0 to 1 takes ten seconds; the timer does not run down
        // meanwhile.
        if (lerpPower < 1) lerpPower = Mathf::Clamp01(lerpPower + Time::deltaTime * 0.1f);
    } else if (powerCalculateTimer > 0) {
        // May end slightly below 0, after which the blend holds its last value until MoveUp lifts
        // the timer again.
        powerCalculateTimer -= Time::deltaTime * 0.15f;
        lerpPower = Mathf::Clamp(deepCurve.Evaluate(1 - powerCalculateTimer), 0.0f, 1.0f);
    }
    lerpDeep = lerpPower;
    if (floor) {
        Vector3 p = floor->transform()->localPosition();
        // A blend of 1 is the shallow end and 0 the lower limit: with a limit of -6, 0.5 puts the
        // floor at -4.15.
        floor->transform()->SetLocalPosition({p.x, Mathf::Lerp(minimumPositionFloor, ShallowFloorY, lerpDeep), p.z});
    }
}
