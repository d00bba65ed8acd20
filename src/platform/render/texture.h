#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// An RGBA8 image kept on the CPU: sprites, the font atlas, render textures that
// game code writes (the snow height map). The renderer uploads it to the GPU
// again whenever its version changes. Shared by whoever holds it.
class Texture {
public:
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the bottom row, as GL samples it; 4 bytes per pixel.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    void Resize(int width, int height);
    // Call after changing pixels so the GPU copy is refreshed.
    void MarkDirty() { ++version_; }
    uint64_t version() const { return version_; }

    bool filterLinear = true;
    bool repeat = false;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};
