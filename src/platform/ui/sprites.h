#pragma once
// Named pictures the interface draws: plain white, a rounded rectangle (drawn sliced), a circle, a
// throttle pedal and the currency icons that `<sprite=N>` puts in texts (N is the currency's number:
// coins 0-2, gems 3-7), all generated on first use; game code and content may add more.
// Process-wide, main thread.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

class Texture;

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};      // the part of the texture, v up
    Vector4 border;           // sliced edges in pixels: left, bottom, right, top
    Vector2 size{1, 1};       // pixels, for preserveAspect and slicing
};

class Sprites {
public:
    // Null when no sprite has that name.
    static const Sprite* Find(std::string_view name);
    // The icon for `<sprite=index>`; null outside 0..kIconCount-1.
    static const Sprite* Icon(int index);
    // Adds or replaces a named sprite; a whole texture when uv is left as is.
    static void Add(const std::string& name, Sprite sprite);

    static constexpr int kIconCount = 8;
    // "Icon0" .. "Icon7"
    static std::string IconName(int index);
};
