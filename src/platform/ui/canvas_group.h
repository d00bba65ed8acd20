#pragma once
// Opacity and input switches for a whole panel and everything under it. Placed on a panel's object
// by scenes and templates; the window animators drive it. Combined with the groups above it: alpha
// multiplies, interactable and blocksRaycasts are ANDed, up to a group that ignores its parents.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(Fields<CanvasGroup>& f);

    // Combined over every enabled group on `object` and its ancestors. Null objects give the neutral
    // values (1, true, true).
    static float CombinedAlpha(const GameObject* object);
    static bool CombinedInteractable(const GameObject* object);
    static bool CombinedBlocksRaycasts(const GameObject* object);
};
