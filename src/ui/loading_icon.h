#pragma once
// A stepping spinner: turns its object clockwise by 18 degrees every rotateEverySeconds (by default
// 20 steps a second, one turn a second), at most one step a frame. Placed by loading panels.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class LoadingIcon : public Component {
public:
    float rotateEverySeconds = 0.05f;
    float rotateEverySecondsTime = 0;
    float rotateZ = 0;

    static void Describe(Fields<LoadingIcon>& f);

    void Update() override;
};
