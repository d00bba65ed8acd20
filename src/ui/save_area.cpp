/*
 * Polls the safe area every frame and, when it differs from the last one applied, converts it from
 * pixels to anchor fractions for each panel.
 */
#include "ui/save_area.h"

#include "platform/engine/screen.h"
#include "platform/ui/rect_transform.h"

void SaveArea::Describe(Fields<SaveArea>& f) {
    f("panels", &SaveArea::panels);
    f("lastSafeArea", &SaveArea::lastSafeArea);
    f("safeArea", &SaveArea::safeArea);
}

void SaveArea::Awake() { Refresh(); }

void SaveArea::Update() { Refresh(); }

void SaveArea::Refresh() {
    safeArea = Screen::safeArea;
    if (safeArea != lastSafeArea) ApplySafeArea(safeArea);
}

void SaveArea::ApplySafeArea(const Rect& area) {
    lastSafeArea = area;
    float w = static_cast<float>(Screen::width);
    float h = static_cast<float>(Screen::height);
    if (w <= 0 || h <= 0) return;
    for (RectTransform* panel : panels) {
        if (!panel) continue;
        // On a screen 2000 high, an area at y = 100 with height 1800 gives vertical anchors 0.05
        // and 0.95.
        panel->anchorMin = Vector2(area.x / w, area.y / h);
        panel->anchorMax = Vector2((area.x + area.width) / w, (area.y + area.height) / h);
        // With zero offset and zero size delta the panel coincides with its anchor rectangle.
        panel->anchoredPosition = Vector2(0, 0);
        panel->sizeDelta = Vector2(0, 0);
    }
}
