#pragma once
// What the automation driver and tests ask of an interface object, answered from a fresh layout so
// it works headless and between frames. Stateless helpers.

#include <string>

#include "platform/engine/math.h"

class GameObject;

class UiQueries {
public:
    // The object's box in screen pixels (origin bottom left); false when it has no RectTransform,
    // is under no Canvas (or a world-space one out of the main camera's view), or is null.
    static bool ScreenRect(GameObject* object, Rect& out);
    // The object's Text, else the first active Text below it; empty when none.
    static std::string TextOf(GameObject* object);
    // The object's Image fill amount (0..1), or -1 when it has no Image.
    static float FillOf(GameObject* object);
    // The size of the texture of its own that the object's Image draws (a rendered picture);
    // false when it draws a named sprite or has no Image.
    static bool PictureOf(GameObject* object, int& width, int& height);
    // The combined alpha of the canvas groups over the object.
    static float AlphaOf(GameObject* object);
    // Its Button's interactable state (with the groups above), else the groups' combined flag.
    static bool InteractableOf(GameObject* object);
};
