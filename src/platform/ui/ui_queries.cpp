/*
 * Looks up components on or around one object and returns plain values about them, so callers need
 * no interface types. Only ScreenRect lays the canvas out itself; the others ask the components
 * directly.
 */
#include "platform/ui/ui_queries.h"

#include "platform/engine/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

bool UiQueries::ScreenRect(GameObject* object, Rect& out) {
    RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = Canvas::RootOf(object);
    if (!rt || !canvas) return false;
    // Changes made since the last frame show in the rect only after a new layout, so this must
    // come before the read.
    canvas->Layout();
    return rt->ScreenRect(out);
}

std::string UiQueries::TextOf(GameObject* object) {
    if (!object) return {};
    // The string comes back as stored, rich text tags included, and an empty text here still wins
    // over any child's.
    if (Text* t = object->GetComponent<Text>()) return t->text;
    if (Text* t = object->GetComponentInChildren<Text>()) return t->text;
    return {};
}

float UiQueries::FillOf(GameObject* object) {
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    return image ? image->fillAmount() : -1.0f;
}

bool UiQueries::PictureOf(GameObject* object, int& width, int& height) {
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    const Texture* texture = image ? image->ownTexture() : nullptr;
    // On failure width and height keep the caller's values.
    if (!texture) return false;
    width = texture->width();
    height = texture->height();
    return true;
}

float UiQueries::AlphaOf(GameObject* object) { return CanvasGroup::CombinedAlpha(object); }

bool UiQueries::InteractableOf(GameObject* object) {
    if (!object) return false;
    if (Button* b = object->GetComponent<Button>()) return b->IsInteractable();
    return CanvasGroup::CombinedInteractable(object);
}
