#pragma once
// A picture or a plain coloured box filling its RectTransform: simple, sliced (the sprite's borders
// keep their size) or filled (a progress bar or a radial timer cropped by fillAmount). Placed by
// scenes and templates; game code changes its colour, sprite and fill.

#include <memory>
#include <string>

#include "platform/ui/graphic.h"

class Texture;
struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // a name in Sprites; empty draws a plain box
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial 360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Describe(Fields<Image>& f);

    // Clamped to 0..1, on the way in and on the way out.
    float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    // A texture of its own instead of a named sprite (render textures, generated pictures).
    void SetTexture(std::shared_ptr<Texture> texture);
    void SetSprite(const std::string& name) { sprite = name; }
    // The texture of its own, or null when it draws the named sprite.
    const Texture* ownTexture() const;
    // What it draws: its own texture, else the named sprite; null for a plain box.
    const Sprite* activeSprite() const;

    void Populate(UiDrawList& list, const Matrix4x4& toTarget) override;

private:
    float fillAmount_ = 1;
    std::shared_ptr<Sprite> ownSprite_;
};
