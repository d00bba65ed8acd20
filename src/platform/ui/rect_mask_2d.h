#pragma once
// Clips the graphics below its object to its own screen box (scroll views' viewports). Placed by
// scenes beside a RectTransform; the Canvas reads it during layout. Screen-space canvases only.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class RectMask2D : public Component {
public:
    static void Describe(Fields<RectMask2D>&) {}
};
