#pragma once
// One point of the menu's level progress strip: a highlight ring and an icon whose colour says
// whether the level is passed, current or still ahead. Placed in the strip's template; driven by
// LevelGameProgress, lives as long as the menu.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

template <class T>
class Fields;
class GameObject;
class Image;

class LevelProgressLevelPoint : public Component {
public:
    GameObject* selectionLevel = nullptr;  // the highlight ring
    Image* icon = nullptr;
    GameObject* bonusLevel = nullptr;  // artwork; the strip leaves it alone

    // Pixels-per-unit multipliers of the highlight's and the icon's pictures, as last set.
    float selectionPixelsPerUnit = 1;
    float iconPixelsPerUnit = 1;

    static void Describe(Fields<LevelProgressLevelPoint>& f);

    // A passed level: highlight hidden, icon in `color`, scale 1.
    void SetCompleteLevel(Color color);
    // The current level: highlight shown, icon in `color`.
    void SetActiveLevel(Color color);
    // A level still ahead: highlight hidden, icon in `color`, scale 1.
    void SetClassicLevel(Color color);
    // Local scale of the highlight and the icon.
    void SetScale(float x, float y, float z);
    // Large points (true) draw both pictures at 1; small ones the highlight at 1.5 and the icon at 2.
    void SetPixelPerUnit(bool smallOrBig);
};
