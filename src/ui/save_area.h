#pragma once
// Keeps its panels exactly inside the screen's safe area (notches, rounded corners), re-anchoring
// them whenever the safe area changes, e.g. after a rotation. Placed by scenes on a full-screen
// canvas; lives with it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/scene/field_registry.h"

class RectTransform;

class SaveArea : public Component {
public:
    std::vector<RectTransform*> panels;
    Rect lastSafeArea{0, 0, 0, 0};
    Rect safeArea;

    static void Describe(Fields<SaveArea>& f);

    void Refresh();
    void ApplySafeArea(const Rect& area);

    void Awake() override;
    void Update() override;
};
