/*
 * Keeps the pixel buffer in step with the size, and the id and version in step with the content.
 * Construction and copying take a fresh id, while assignment and Resize keep the id and raise the
 * version.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace {
// Atomic, so textures built on different threads still get distinct ids; 0 is never the first one
// handed out.
std::atomic<uint64_t> nextTextureId{1};
}

// Sizes below 1 become 1, so the buffer is never empty. It starts as opaque white.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<size_t>(width_) * height_ * 4, 255), id_(nextTextureId++) {}

Texture::Texture(const Texture& o)
    : filterLinear(o.filterLinear), repeat(o.repeat), mipmaps(o.mipmaps), name(o.name), width_(o.width_), height_(o.height_), pixels_(o.pixels_),
      id_(nextTextureId++) {}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    filterLinear = o.filterLinear;
    repeat = o.repeat;
    mipmaps = o.mipmaps;
    name = o.name;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    // Goes past both versions, so it differs from any this id has had: 3 assigned from 7 gives 8.
    version_ = std::max(version_, o.version_) + 1;
    return *this;
}

// Pixels outside the image are ignored. The version is left alone, so a batch of writes needs one
// MarkDirty at the end.
void Texture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// The old picture is lost, not scaled, even when the size stays the same.
void Texture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
    MarkDirty();
}
