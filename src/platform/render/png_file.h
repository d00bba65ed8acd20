// Reads and writes PNG images (libpng) as RGBA8 rows: textures from content and
// screenshots. Stateless; row 0 of the pixel data is the bottom row, as Texture
// and GL keep it, and the file's top row is written first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

class PngFile {
public:
    // Null with error when the file is missing or not a PNG.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
    static bool Save(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp, std::string& error);
};
