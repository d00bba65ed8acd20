#pragma once
// A full-screen blocker shown while something loads: hidden when it starts, shown and hidden on
// request. Placed by the main scene; lives with it.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class BlockerLoading : public Component {
public:
    GameObject* blockerLoadingContent = nullptr;

    static void Describe(Fields<BlockerLoading>& f);

    void ShowBlockerLoadingWindow();
    void HideBlockerLoadingWindow();

    void Start() override;
};
