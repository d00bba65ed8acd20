#pragma once

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/scene/field_registry.h"

// The level's movable mud floor: its height follows a timer that the vehicles'
// throttle pushes up and that runs down by itself, so a car that stops in deep mud
// sinks. One per level scene, lives with it; the vehicles' Init hands it over.
class LevelDeepSystem : public Component {
public:
    GameObject* floor = nullptr;
    Curve deepCurve;
    Curve floorChangeCurve;
    Curve wormCurve;
    float floorMaxPosition = -2.85f;
    float floorMinPosition = -6;
    bool activate = false;
    float lerpPower = 0;
    float lerpDeep = 0;
    float powerCalculateTimer = 0;
    float minimumPositionFloor = 0;
    bool rapidGrowth = false;
    float growAnimationTimer = 0;

    static void Describe(Fields<LevelDeepSystem>& f);

    void MoveUp(float durationPower);
    void ResetDeep();
    void SetRapidGrowth(bool isRapidGrow);
    void Activate(bool activateValue);

    void Start() override;
    void Update() override;

    // The shallow end of the floor's travel.
    static constexpr float ShallowFloorY = -2.3f;

private:
    Routine GrowFloorLimit(bool grow);
};
