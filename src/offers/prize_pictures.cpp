/*
 * Renders product templates into textures at wake-up and files them as named sprites. Awake first
 * draws the listed pairs, then derives the collection's stages and parts from a single render of
 * the prize car. A stage is an altered copy of that render, while a part is a sub-rectangle that
 * shares its texture. Both find their columns through PartColumns, so a part lines up with the
 * strip its stage adds.
 */
#include "offers/prize_pictures.h"

#include <algorithm>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/templates.h"
#include "platform/ui/sprites.h"

namespace {

// The columns where the car has any pixel: its drawn width inside the picture.
void CarExtent(const Texture& car, int& left, int& right) {
    // Starts as an inverted range, so the first visible pixel sets both ends. The right end is
    // exclusive, hence x + 1.
    left = car.width();
    right = 0;
    for (int y = 0; y < car.height(); ++y)
        for (int x = 0; x < car.width(); ++x)
            if (car.pixels()[4 * (static_cast<size_t>(y) * car.width() + x) + 3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    // Without a visible pixel the range is still inverted, and the whole picture width stands in
    // for the car.
    if (left >= right) left = 0, right = car.width();
}

Sprite WholeOf(std::shared_ptr<Texture> texture) {
    Sprite sprite;
    // The size is read before the pointer is moved into the sprite, because the pointer is empty
    // afterwards.
    sprite.size = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    sprite.texture = std::move(texture);
    return sprite;
}

}  // namespace

void PrizePictures::Describe(Fields<PrizePictures>& f) {
    f("sprites", &PrizePictures::sprites);
    f("templates", &PrizePictures::templates);
    f("collectionTemplate", &PrizePictures::collectionTemplate);
    f("stagePrefix", &PrizePictures::stagePrefix);
    f("partPrefix", &PrizePictures::partPrefix);
    f("pictureSize", &PrizePictures::pictureSize);
}

std::shared_ptr<Texture> PrizePictures::Render(const std::string& templateName, int size) {
    // Built asleep under an inactive holder: none of the product's components run.
    GameObject* holder = GameObject::Create("PrizePicture");
    holder->SetActive(false);
    std::string error;
    GameObject* product = Templates::Instantiate(templateName, holder->transform(), &error);
    if (!product) Log::Error("PrizePictures-Render-template '" + templateName + "': " + error);
    PictureOptions options;
    options.width = options.height = size;
    std::shared_ptr<Texture> picture = product ? PictureRenderer::Render(*product, options) : nullptr;
    // The holder goes whether or not the template could be built, and only after the picture has
    // been taken.
    GameObject::DestroyImmediate(holder);
    return picture;
}

void PrizePictures::Awake() {
    if (!PictureRenderer::available()) return;
    if (sprites.size() != templates.size())
        Log::Error("PrizePictures-Awake-sprites and templates differ in length");
    // With lists of different length only the complete pairs are drawn. A template that gives no
    // picture is skipped and the rest go on.
    for (size_t i = 0; i < std::min(sprites.size(), templates.size()); ++i)
        if (std::shared_ptr<Texture> picture = Render(templates[i], pictureSize))
            Sprites::Add(sprites[i], WholeOf(picture));

    std::shared_ptr<Texture> car = collectionTemplate.empty() ? nullptr : Render(collectionTemplate, pictureSize);
    if (!car) return;
    for (int parts = 1; parts <= kParts; ++parts)
        Sprites::Add(stagePrefix + std::to_string(parts), WholeOf(std::make_shared<Texture>(Stage(*car, parts))));
    for (int part = 0; part < kParts; ++part) {
        int first = 0, last = 0;
        PartColumns(*car, part, first, last);
        // The part is its slice of the car, a little wider so a thin slice still reads as a piece.
        first = std::max(0, first - 6);
        last = std::min(car->width(), last + 6);
        Sprite slice;
        slice.texture = car;
        // The rectangle is in fractions of the texture: columns 64 to 96 of a 256 wide picture
        // start at 0.25 and span 0.125.
        slice.uv = Rect(static_cast<float>(first) / car->width(), 0,
                        static_cast<float>(last - first) / car->width(), 1);
        slice.size = Vector2(static_cast<float>(last - first), static_cast<float>(car->height()));
        Sprites::Add(partPrefix + std::to_string(part), slice);
    }
}

// Multiplying before dividing spreads the rounding and leaves no gaps, as each part ends where the
// next begins: a car 100 columns wide from column 0 has part 0 at 0 to 3 and part 1 at 3 to 7.
void PrizePictures::PartColumns(const Texture& car, int part, int& first, int& last) {
    int left = 0, right = 0;
    CarExtent(car, left, right);
    const int width = right - left;
    first = left + width * std::clamp(part, 0, kParts) / kParts;
    last = left + width * std::clamp(part + 1, 0, kParts) / kParts;
}

Texture PrizePictures::Stage(const Texture& car, int parts) {
    Texture stage(car);
    int first = 0, last = 0;
    // With parts at 0 this asks for part -1, which clamps to an empty range at the car's left
    // edge, so the whole car is drawn as outline.
    PartColumns(car, std::clamp(parts, 0, kParts) - 1, first, last);
    // Columns past the last part found show the car's outline, dark and see-through.
    for (int y = 0; y < stage.height(); ++y)
        for (int x = parts >= kParts ? stage.width() : last; x < stage.width(); ++x) {
            uint8_t* p = &stage.pixels()[4 * (static_cast<size_t>(y) * stage.width() + x)];
            if (p[3] == 0) continue;
            p[0] = p[1] = p[2] = 40;
            // Scaling the old alpha keeps soft edges soft: 100 becomes 55.
            p[3] = static_cast<uint8_t>(p[3] * 0.55f);
        }
    stage.MarkDirty();
    return stage;
}
