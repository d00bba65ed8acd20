/*
 * Moves RGBA8 pixels between PNG files and memory through libpng's simplified API, in which one
 * png_image carries size, format and error text. Both directions pass a negative row stride, so
 * libpng turns the rows over itself and no second copy is made here.
 */
#include "platform/render/png_file.h"

#include <cstdio>
#include <cstring>

#include <png.h>

std::shared_ptr<Texture> PngFile::Load(const std::string& path, std::string& error) {
    png_image image;
    // libpng needs the struct zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return nullptr;
    }
    // Set after the header is read, which fills in the file's own format: finish_read then
    // converts grey or palette files to four channels.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture>(static_cast<int>(image.width), static_cast<int>(image.height));
    // A negative stride stores the file's top row last: bottom-up, as GL samples.
    png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, texture->pixels().data(), stride, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return nullptr;
    }
    texture->name = path;
    texture->MarkDirty();
    return texture;
}

bool PngFile::Save(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // Widening to size_t comes before the multiplication, so a large size cannot wrap in int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = path + ": no image to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_int_32 stride = -static_cast<png_int_32>(width * 4);
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), stride, nullptr)) {
        error = path + ": " + image.message;
        return false;
    }
    return true;
}
