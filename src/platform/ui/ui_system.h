#pragma once
// The interface's frame service: in Render it lays out every active root Canvas and fills
// UiDrawList::Current() back to front (canvases by sortingOrder, then hierarchy order). Runs
// headless too, so rects can be queried without GL. Added by the app before the renderer.

#include "platform/engine/world_system.h"

class UiDrawList;

class UiSystem : public WorldSystem {
public:
    SystemSlot slot() const override;
    void Render() override;

    // Clears the list and draws the whole interface into it.
    static void Fill(UiDrawList& list);
};
