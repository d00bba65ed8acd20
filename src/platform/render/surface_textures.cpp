/*
 * Computes tileable images on the CPU from an integer hash, with no files read. Hash feeds Value
 * and Cells, Fbm sums octaves of Value, and Pattern mixes these into a colour factor and a mask
 * for each texel. Make turns a pattern into a Texture, while Get and Clouds keep what they made in
 * function statics and hand out the same shared image on later calls. Since everything follows
 * from coordinates and fixed seeds, changing a seed, period or factor changes the picture.
 */
#include "platform/render/surface_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr int kSize = SurfaceTextures::kSize;

// Unsigned arithmetic wraps by definition, so large products and negative coordinates are well
// defined and give the same bits on each run.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps 24 bits because a float holds whole numbers of that size exactly; both 0 and 1 can come
// out.
float Unit(uint32_t h) { return (h & 0xffffff) / 16777215.0f; }

// In C++ -1 % 4 is -1, so the period is added before the second remainder: -1 becomes 3 and 4
// becomes 0. The period must be positive.
int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise on a lattice of `period` cells across the image, so it tiles; 0..1.
float Value(float u, float v, int period, uint32_t seed) {
    float x = u * period, y = v * period;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smooths the blend so its slope is zero at the lattice lines, where a straight blend would
    // show creases: 0.25 becomes 0.156, 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) { return Unit(Hash(Wrap(i, period), Wrap(j, period), seed)); };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Octaves doubling in frequency, halving in weight; 0..1.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
    // total gathers the weights so the division brings the sum back to 0..1; five octaves weigh
    // 0.96875. At least one octave is needed, or this divides 0 by 0.
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o, period *= 2, weight *= 0.5f) {
        // Each octave has its own seed, so their lattices do not repeat the same values on top of
        // each other.
        sum += Value(u, v, period, seed + o * 17) * weight;
        total += weight;
    }
    return sum / total;
}

// Distance to the nearest and second nearest of one jittered point per cell, in cells (tiles).
std::array<float, 2> Cells(float u, float v, int period, uint32_t seed) {
    float x = u * period, y = v * period;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    // Starts above any distance the search can meet: a point in the 3 by 3 cells is at most 2
    // cells away on each axis, about 2.83 in all.
    float d1 = 9, d2 = 9;
    // The nearest point may lie in a neighbouring cell, so the eight around are searched too.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            uint32_t h = Hash(Wrap(cx + i, period), Wrap(cy + j, period), seed);
            // The hash takes the wrapped cell but the position the unwrapped one: a point across
            // the image's edge keeps its jitter and still lies next door. The hash is scrambled
            // again for y, or the points would all sit on their cells' diagonals.
            float px = cx + i + Unit(h), py = cy + j + Unit(h * 2654435761u + 1);
            float d = std::hypot(px - x, py - y);
            // The old nearest moves down to second before it is replaced.
            if (d < d1) d2 = d1, d1 = d;
            else d2 = std::min(d2, d);
        }
    return {d1, d2};
}

struct Texel {
    float r, g, b, mask;
};

// Each kind's pattern at (u, v) in 0..1; colours are factors on the material's colour (1 = as is).
Texel Pattern(SurfaceKind kind, float u, float v) {
    switch (kind) {
        case SurfaceKind::Dirt: {
            float n = Fbm(u, v, 4, 5, 11);
            auto stones = Cells(u, v, 24, 12);
            // A pebble begins 0.28 cells from its point and reaches full strength at about 0.11,
            // giving a short soft rim.
            float pebble = std::clamp((0.28f - stones[0]) * 6, 0.0f, 1.0f);
            float s = 0.78f + 0.45f * n + 0.25f * pebble;
            return {s, s * 0.98f, s * 0.94f, 0};
        }
        case SurfaceKind::Mud:
        case SurfaceKind::WetMud: {
            // Churned: soft lumps over broad dark and light patches, darker where it stands wet.
            float n = Fbm(u, v, 3, 5, 21);
            float puddles = Fbm(u, v, 2, 3, 22);
            float lumps = Fbm(u, v, 32, 2, 23);
            // Dry up to 0.45, fully wet from about 0.74.
            float wet = std::clamp((puddles - 0.45f) * 3.5f, 0.0f, 1.0f);
            // Wet mud is never below 0.55, and is full wherever plain mud would be at 0.45 or
            // more.
            if (kind == SurfaceKind::WetMud) wet = std::clamp(wet + 0.55f, 0.0f, 1.0f);
            float s = (0.72f + 0.45f * n + 0.3f * (lumps - 0.5f)) * (1 - 0.3f * wet);
            return {s, s * 0.97f, s * 0.92f, wet};
        }
        case SurfaceKind::Grass: {
            // Blades: fine noise stretched along one axis, over patches of lighter and darker green.
            float blades = Fbm(u * 1.0f, v, 64, 2, 31) * 0.6f + Fbm(u, v, 128, 1, 32) * 0.4f;
            float patch = Fbm(u, v, 3, 4, 33);
            // Dry patches start at 0.55 and are full at 0.8; there red rises while green and blue
            // fall, turning the grass yellowish.
            float dry = std::clamp((Fbm(u, v, 4, 3, 34) - 0.55f) * 4, 0.0f, 1.0f);
            float s = 0.62f + 0.55f * blades + 0.35f * (patch - 0.5f);
            return {s * (1 + 0.25f * dry), s * (1 - 0.05f * dry), s * (0.85f - 0.1f * dry), 0};
        }
        case SurfaceKind::Rock: {
            // Broken stone: cells bent by noise (which tiles, so the image still does), faint seams, grain.
            float wu = u + 0.06f * (Fbm(u, v, 4, 3, 44) - 0.5f), wv = v + 0.06f * (Fbm(u, v, 4, 3, 45) - 0.5f);
            auto c = Cells(wu, wv, 6, 41);
            // The two nearest points are equally far on a border between cells, so the gap is 0 in
            // a seam and the stone reaches full brightness from a gap of 1/6.
            float crack = std::clamp((c[1] - c[0]) * 6, 0.0f, 1.0f);
            float grain = Fbm(u, v, 16, 4, 42);
            float s = 0.62f + 0.25f * crack + 0.4f * (grain - 0.5f) + 0.25f * (Fbm(u, v, 2, 3, 43) - 0.5f);
            return {s, s, s * 1.02f, 0};
        }
        case SurfaceKind::Asphalt: {
            // At texel centres u * kSize is x + 0.5, which truncates to x, so each texel gets its
            // own grain with no smoothing.
            float grain = Unit(Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 51));
            float wear = Fbm(u, v, 4, 4, 52);
            // The last term brightens about 4 texels in 100 as pale chips in the surface.
            float s = 0.82f + 0.22f * (grain - 0.5f) + 0.3f * (wear - 0.5f) + (grain > 0.96f ? 0.35f : 0);
            return {s, s, s, 0};
        }
        case SurfaceKind::Snow: {
            float drift = Fbm(u, v, 4, 5, 61);
            // About 1.5 texels in 100 pass the threshold and get a full mask.
            float sparkle = Unit(Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 62)) > 0.985f ? 1.0f : 0.0f;
            float s = 0.9f + 0.18f * (drift - 0.5f);
            return {s * 0.98f, s, s * 1.03f, sparkle};
        }
        case SurfaceKind::Lava: {
            // Dark crust plates with glowing seams between them.
            auto c = Cells(u, v, 6, 71);
            // The reverse of the rock's seam: 1 on the border, falling to 0 at a gap of about
            // 0.22.
            float seam = std::clamp(1 - (c[1] - c[0]) * 4.5f, 0.0f, 1.0f);
            // Squaring narrows the seam, and noise above 0.55 adds hot spots on the plates or,
            // below it, cools the seam.
            float heat = std::clamp(seam * seam + (Fbm(u, v, 8, 4, 72) - 0.55f) * 1.5f, 0.0f, 1.0f);
            float crust = 0.35f + 0.4f * Fbm(u, v, 12, 3, 73);
            return {crust + heat * 0.8f, crust + heat * 0.3f, crust, heat};
        }
        case SurfaceKind::Water: {
            // The ripples' heights: the renderer reads it as a moving bump.
            float n = Fbm(u, v, 8, 4, 81);
            // The colour stays neutral, so only the mask carries the pattern.
            return {1, 1, 1, n};
        }
        case SurfaceKind::None: break;
    }
    return {1, 1, 1, 0};
}

// Clamps first so the cast cannot overflow, then adds a half to round to nearest: 0.5 gives 128.
uint8_t Byte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

// By kind, in the enum's order.
constexpr SurfaceLook kLooks[SurfaceTextures::kKinds] = {
    {4, 0, false, 1, 0, Color(0, 0, 0, 0)},             // none
    {3, 0.06f, false, 12, 0.05f, Color(0, 0, 0, 0)},    // dirt
    {2.5f, 0.55f, true, 40, 0.06f, Color(0, 0, 0, 0)},  // mud: puddles shine
    {2.5f, 0.8f, true, 70, 0.04f, Color(0, 0, 0, 0)},   // wet mud: a sheen all over
    {2, 0.03f, false, 8, 0.04f, Color(0, 0, 0, 0)},     // grass
    {4, 0.12f, false, 20, 0.1f, Color(0, 0, 0, 0)},     // rock
    {3, 0.1f, false, 30, 0.01f, Color(0, 0, 0, 0)},     // asphalt
    {4, 0.9f, true, 90, 0.03f, Color(0, 0, 0, 0)},      // snow: sparkles
    {3, 0.15f, false, 20, 0.06f, Color(2.6f, 0.9f, 0.2f, 1)},  // lava: glowing seams
    {5, 1, false, 120, 0.08f, Color(0, 0, 0, 0)},       // water
};

SurfaceKind SurfaceTextures::KindOf(float surface) {
    // Written as a negated range so that NaN, which fails every comparison, also gives None. It
    // also keeps huge values away from lround; 2.6 passes and rounds to 3.
    if (!(surface > 0.5f && surface < kKinds - 0.5f)) return SurfaceKind::None;
    int k = static_cast<int>(std::lround(surface));
    return k > 0 && k < kKinds ? static_cast<SurfaceKind>(k) : SurfaceKind::None;
}

std::shared_ptr<Texture> SurfaceTextures::Make(SurfaceKind kind) {
    if (kind == SurfaceKind::None) return nullptr;
    auto texture = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at texel centres, half a texel in from the edges, so the first and last
            // columns are one step apart when the image repeats.
            Texel t = Pattern(kind, (x + 0.5f) / kSize, (y + 0.5f) / kSize);
            // Factors are halved to fit a byte: 1 is stored as 128 and anything from 2 up as 255.
            // The mask is already 0..1 and is stored whole.
            texture->SetPixel(x, y, Byte(t.r * 0.5f), Byte(t.g * 0.5f), Byte(t.b * 0.5f), Byte(t.mask));
        }
    texture->repeat = true;
    texture->mipmaps = true;
    texture->name = "surface " + std::to_string(static_cast<int>(kind));
    texture->MarkDirty();
    return texture;
}

const SurfaceLook& SurfaceTextures::Look(SurfaceKind kind) {
    // A negative kind turns into a huge unsigned number, so the one comparison below catches both
    // ends and falls back to the entry for none.
    size_t k = static_cast<size_t>(kind);
    return kLooks[k < std::size(kLooks) ? k : 0];
}

std::shared_ptr<Texture> SurfaceTextures::Clouds() {
    static std::shared_ptr<Texture> clouds;
    if (clouds) return clouds;
    clouds = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // Different seeds and periods keep the two fields independent. They are stored
            // unhalved, unlike the surface tints.
            clouds->SetPixel(x, y, Byte(Fbm(u, v, 4, 5, 91)), Byte(Fbm(u, v, 8, 4, 92)), 255, 255);
        }
    clouds->repeat = true;
    clouds->mipmaps = true;
    clouds->name = "clouds";
    clouds->MarkDirty();
    return clouds;
}

std::shared_ptr<Texture> SurfaceTextures::Get(SurfaceKind kind) {
    static std::array<std::shared_ptr<Texture>, kKinds> made;
    size_t k = static_cast<size_t>(kind);
    // The range check must come before made[k] is touched, since an enum can hold a number that
    // none of its names has.
    if (kind == SurfaceKind::None || k >= made.size()) return nullptr;
    if (!made[k]) made[k] = Make(kind);
    return made[k];
}
