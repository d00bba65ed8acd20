/*
 * Rebuilds the whole draw list on each call. Every root canvas is laid out before its draw order
 * and matrices are read, and its graphics then append themselves in that order.
 */
#include "platform/ui/ui_system.h"

#include "platform/engine/world.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

SystemSlot UiSystem::slot() const { return SystemSlot::Ui; }

void UiSystem::Render() { Fill(UiDrawList::Current()); }

void UiSystem::Fill(UiDrawList& list) {
    // Cleared here as well as by the renderer: headless runs have no renderer to do it.
    list.Clear();
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->Layout();
        const bool world = !canvas->isScreenSpace();
        if (world) list.BeginWorldSpace(canvas->rootToTarget());
        for (const Canvas::DrawItem& item : canvas->drawOrder()) {
            RectTransform* rt = item.graphic->rectTransform();
            if (!rt) continue;
            const bool clip = item.clipped && !world;
            if (clip) list.PushClip(item.clip);
            // World-space vertices stay in canvas coordinates, because the matrix given to
            // BeginWorldSpace carries them further; screen ones are converted here.
            item.graphic->Populate(list, world ? rt->toCanvas() : rt->toTarget());
            if (clip) list.PopClip();
        }
        if (world) list.EndWorldSpace();
    }
}
