#pragma once

#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

// A camera that refreshes itself shortly after it starts and looks up to 35 degrees to
// the left while the Q key is held. Placed on a scene's camera object beside its Camera;
// lives as long as that object.
class CameraFirstVision : public Component {
public:
    Vector3 rotateCam;
    Curve softMove;
    bool leftVisionDown = false;
    bool leftVisionUp = false;
    float timer = 0;

    static void Describe(Fields<CameraFirstVision>& f);

    void Start() override;
    void Update() override;

private:
    Routine RefreshCamera();
};
