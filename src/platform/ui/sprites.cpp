/*
 * Paints the built-in sprites pixel by pixel from distance formulas and keeps them in a registry
 * by name. The first call to Find or Add, or to Icon with a valid index, builds the whole set;
 * later calls share the same map. Add puts sprites into that map and replaces a built-in one of
 * the same name.
 */
#include "platform/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/texture.h"

namespace {

// Coverage of a shape given its signed distance in pixels (negative inside): one pixel of
// anti-aliasing along the edge.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Clamping comes first because shading can push a channel above 1, which would otherwise wrap when
// narrowed to a byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

template <class Shade>
std::shared_ptr<Texture> Paint(int width, int height, Shade&& shade) {
    auto texture = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Shapes are sampled at pixel centres, so a shape centred on half the size comes out
            // symmetric.
            Color c = shade(x + 0.5f, y + 0.5f);
            texture->SetPixel(x, y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        }
    texture->MarkDirty();
    return texture;
}

template <class Shade>
std::shared_ptr<Texture> Paint(int size, Shade&& shade) {
    return Paint(size, size, std::forward<Shade>(shade));
}

// Measures to a box shrunk by the radius, then subtracts the radius to round the corners. With
// half 32 and radius 20, the point (32, 0) gives 20 - 20 = 0, on the edge, and the centre gives
// -12 - 20 = -32.
float RoundedBoxDistance(float x, float y, float half, float radius) {
    float qx = std::abs(x) - (half - radius), qy = std::abs(y) - (half - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

Sprite Whole(std::shared_ptr<Texture> texture, Vector4 border = {}) {
    Sprite s;
    // The size has to be read before the next line moves the texture pointer away.
    s.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s.texture = std::move(texture);
    s.border = border;
    return s;
}

// A coin: a rim, a face and an embossed inner ring, in the given metal.
Sprite Coin(Color metal) {
    constexpr int n = 64;
    return Whole(Paint(n, [metal](float x, float y) {
        float d = std::hypot(x - n / 2.0f, y - n / 2.0f);
        float a = Coverage(d - 30);
        // The coin has a radius of 30: beyond 26 is the darker rim, and the band between 17 and 21
        // is the inner ring.
        float shade = d > 26 ? 0.75f : (std::abs(d - 19) < 2 ? 0.85f : 1.0f);
        float light = 1 + 0.25f * (y - x) / n;  // lit from the top left
        Color c = metal * (shade * light);
        // Alpha is set after the multiplication so that it holds the edge coverage alone, whatever
        // the shading did.
        c.a = a;
        return c;
    }));
}

// A gem: a diamond with a lighter upper facet.
Sprite Gem(Color stone) {
    constexpr int n = 64;
    return Whole(Paint(n, [stone](float x, float y) {
        float dx = std::abs(x - n / 2.0f), dy = y - n * 0.45f;
        float upper = dy > 0 ? dx / 28 + dy / 20 : 0;
        float lower = dy <= 0 ? dx / 28 - dy / 26 : 0;
        // The facet sums reach 1 on the outline, which lies 28 pixels to each side, 20 above and
        // 26 below the centre line. Subtracting 1 and scaling by 20 turns that into a rough pixel
        // distance for Coverage: 0 on the outline, -20 at the centre.
        float d = (std::max(upper, lower) - 1) * 20;
        Color c = stone * (dy > 0 ? 1.2f : 0.9f);
        c.a = Coverage(d);
        return c;
    }));
}

// A throttle pedal seen from the driver's seat (y up): a rubber pad with a steel rim and grip ribs
// across it, on a steel arm that runs down to the hinge. Lit from the top left like the coins.
Sprite Pedal() {
    constexpr int w = 96, h = 112;
    constexpr float padX = w / 2.0f, padY = 66, padHalfW = 40, padHalfH = 42, padRadius = 16;
    const Color steel(0.66f, 0.68f, 0.72f), rubber(0.15f, 0.16f, 0.18f), rib(0.32f, 0.33f, 0.36f);
    return Whole(Paint(w, h, [&](float x, float y) {
        auto box = [](float dx, float dy, float halfW, float halfH, float radius) {
            float qx = std::abs(dx) - (halfW - radius), qy = std::abs(dy) - (halfH - radius);
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        };
        float pad = box(x - padX, y - padY, padHalfW, padHalfH, padRadius);
        // The arm spans y 0 to 32 and the pad starts at 24, so they overlap and no gap shows
        // between them.
        float arm = box(x - padX, y - 16, 9, 16, 6);
        float hinge = std::hypot(x - padX, y - 6) - 6;
        float light = 1 + 0.22f * ((y - h / 2.0f) - (x - w / 2.0f)) / h;
        Color c;
        if (pad < 0) {
            if (pad > -5) {
                c = steel;  // the rim
            } else {
                // Ribs every 11 pixels, each with a bright top edge, stopping short of the rim.
                float phase = std::fmod(y - (padY - padHalfH), 11.0f);
                // Phase counts up from the pad's bottom edge at y 24. On the centre line, y 40.5
                // gives 16.5, so phase 5.5 and plain rib; y 42.5 gives phase 7.5, the bright top
                // edge.
                bool onRib = phase > 3 && phase < 8 && pad < -9;
                c = onRib ? (phase > 6.5f ? rib * 1.5f : rib) : rubber;
            }
            c = c * light;
            c.a = Coverage(pad);
        } else {
            // The smaller of two distances describes the union of the shapes, so arm and hinge are
            // drawn as one piece.
            float stem = std::min(arm, hinge);
            c = steel * (0.85f * light);
            c.a = Coverage(stem);
        }
        return c;
    }));
}

// Built once, on first use, as a function-local static. The initialiser must not call Find, Icon
// or Add, which would enter this function again while the map is being built. The transparent
// std::less lets Find search by string_view without making a string.
std::map<std::string, Sprite, std::less<>>& Registry() {
    static std::map<std::string, Sprite, std::less<>> sprites = [] {
        std::map<std::string, Sprite, std::less<>> m;
        m["White"] = Whole(Paint(4, [](float, float) { return Color::white; }));
        constexpr int box = 64, radius = 20;
        m["RoundedRect"] = Whole(Paint(box, [](float x, float y) {
                                     return Color(1, 1, 1, Coverage(RoundedBoxDistance(x - box / 2.0f, y - box / 2.0f,
                                                                                       box / 2.0f, radius)));
                                 }),
                                 Vector4(24, 24, 24, 24));
        constexpr int circle = 128;
        m["Circle"] = Whole(Paint(circle, [](float x, float y) {
            // The added 1 makes the radius 63 instead of 64, leaving room for the soft edge inside
            // the texture.
            return Color(1, 1, 1, Coverage(std::hypot(x - circle / 2.0f, y - circle / 2.0f) - circle / 2.0f + 1));
        }));
        m["Pedal"] = Pedal();
        const Color metals[3] = {{1.0f, 0.78f, 0.15f}, {0.95f, 0.6f, 0.2f}, {0.8f, 0.82f, 0.86f}};
        const Color stones[5] = {{0.3f, 0.85f, 0.35f}, {0.25f, 0.6f, 1.0f}, {0.9f, 0.25f, 0.3f},
                                 {0.7f, 0.35f, 0.95f}, {0.2f, 0.9f, 0.9f}};
        for (int i = 0; i < 3; ++i) m[Sprites::IconName(i)] = Coin(metals[i]);
        // Gems follow the three coins, so they take icon indexes 3 to 7.
        for (int i = 0; i < 5; ++i) m[Sprites::IconName(3 + i)] = Gem(stones[i]);
        return m;
    }();
    return sprites;
}

}  // namespace

std::string Sprites::IconName(int index) { return "Icon" + std::to_string(index); }

// The pointer leads into the registry: adding other names leaves it valid, because map nodes don't
// move, while Add under the same name changes the sprite it points to.
const Sprite* Sprites::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

const Sprite* Sprites::Icon(int index) {
    if (index < 0 || index >= kIconCount) return nullptr;
    return Find(IconName(index));
}

void Sprites::Add(const std::string& name, Sprite sprite) {
    // A size of exactly 1 by 1 counts as not set and is worked out from the part of the texture
    // the uv covers: a 256 by 128 texture with a uv 0.5 wide and 1 high gives 128 by 128.
    if (sprite.texture && sprite.size == Vector2(1, 1))
        sprite.size = {sprite.texture->width() * sprite.uv.width, sprite.texture->height() * sprite.uv.height};
    Registry()[name] = std::move(sprite);
}
