/*
 * Puts a point into its passed, current or upcoming look through its highlight, icon colour and
 * scale. The highlight and the icon are checked separately, so a point lacking one still updates
 * the other.
 */
#include "ui/level_progress_level_point.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/image.h"

void LevelProgressLevelPoint::Describe(Fields<LevelProgressLevelPoint>& f) {
    f("selectionLevel", &LevelProgressLevelPoint::selectionLevel);
    f("icon", &LevelProgressLevelPoint::icon);
    f("bonusLevel", &LevelProgressLevelPoint::bonusLevel);
    f("selectionPixelsPerUnit", &LevelProgressLevelPoint::selectionPixelsPerUnit);
    f("iconPixelsPerUnit", &LevelProgressLevelPoint::iconPixelsPerUnit);
}

void LevelProgressLevelPoint::SetCompleteLevel(Color color) {
    if (selectionLevel) selectionLevel->SetActive(false);
    if (icon) icon->color = color;
    // Undoes the pulse: a point that was current until now may have stopped at whatever scale its
    // cycle had reached.
    SetScale(1, 1, 1);
}

// Leaves the scale alone, because LevelGameProgress::Update sets it every frame for the current
// point.
void LevelProgressLevelPoint::SetActiveLevel(Color color) {
    if (selectionLevel) selectionLevel->SetActive(true);
    if (icon) icon->color = color;
}

void LevelProgressLevelPoint::SetClassicLevel(Color color) {
    if (selectionLevel) selectionLevel->SetActive(false);
    if (icon) icon->color = color;
    SetScale(1, 1, 1);
}

void LevelProgressLevelPoint::SetScale(float x, float y, float z) {
    if (selectionLevel) selectionLevel->transform()->SetLocalScale({x, y, z});
    if (icon) icon->transform()->SetLocalScale({x, y, z});
}

void LevelProgressLevelPoint::SetPixelPerUnit(bool smallOrBig) {
    selectionPixelsPerUnit = smallOrBig ? 1 : 1.5f;
    iconPixelsPerUnit = smallOrBig ? 1 : 2;
}
