#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An RGBA8 image kept on the CPU: sprites, the font atlas, render textures that
// game code writes (the snow height map). The renderer uploads it to the GPU
// again whenever its version changes. Shared by whoever holds it.
class Texture {
public:
    Texture(int width, int height);
    // A copy is a new texture to the GPU caches: its own id, or a new version.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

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
    // Unique per texture for the life of the process (GPU caches key on it).
    uint64_t id() const { return id_; }

    bool filterLinear = true;
    bool repeat = false;
    // Sampled through a chain of halved copies: detail seen from afar blurs instead of flickering.
    bool mipmaps = false;
    // Where it came from (a content path), for messages and the driver.
    std::string name;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t id_;
};
