/*
 * Checks the request's arguments, builds one template for the length of a single draw, and reports
 * how much of the picture it fills. Each failing step fills error and returns false at once, so
 * the later steps can rely on the earlier ones. The temporary object is gone before the pixels are
 * measured or saved, as those belong to the texture.
 */
#include "platform/app/picture_driver_command.h"

#include "platform/engine/game_object.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"

namespace {

// An absent key counts as success and leaves out as it was, so the caller's preset acts as the
// default. Both limits are allowed values; the message prints them as whole numbers, so pass whole
// limits.
bool Number(const nlohmann::json& c, const char* key, float low, float high, float& out, std::string& error) {
    if (!c.contains(key)) return true;
    if (!c[key].is_number() || c[key].get<double>() < low || c[key].get<double>() > high)
        return error = std::string("'") + key + "' must be a number from " + std::to_string(static_cast<int>(low)) + " to " +
                       std::to_string(static_cast<int>(high)),
               false;
    out = c[key].get<float>();
    return true;
}

}  // namespace

bool PictureDriverCommand(const nlohmann::json& c, nlohmann::json& answer, std::string& error) {
    if (!c.contains("template") || !c["template"].is_string()) return error = "needs a string 'template' (\"cars/Body_Jeep\")", false;
    if (c.contains("file") && !c["file"].is_string()) return error = "'file' must be a string", false;
    std::string name = c["template"].get<std::string>();
    PictureOptions options;
    // Number writes floats, so the sizes take a detour: 640.9 is cut to 640, and the lower limit
    // of 1 keeps a cut size from reaching 0.
    float width = static_cast<float>(options.width), height = static_cast<float>(options.height);
    if (!Number(c, "width", 1, 4096, width, error) || !Number(c, "height", 1, 4096, height, error) ||
        !Number(c, "yaw", -360, 360, options.yaw, error) || !Number(c, "pitch", -90, 90, options.pitch, error))
        return false;
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
    if (!PictureRenderer::available()) return error = "pictures need a window (run without --headless)", false;
    // Read first, so a name that is no template is this command's error and not a content error of the game.
    nlohmann::json document;
    if (!SceneBuilder::LoadTemplate(name, document, error)) return error = "template '" + name + "': " + error, false;

    GameObject* holder = GameObject::Create("DriverPicture");
    holder->SetActive(false);
    GameObject* product = Templates::Instantiate(name, holder->transform(), &error);
    std::shared_ptr<Texture> picture = product ? PictureRenderer::Render(*product, options) : nullptr;
    // Destroyed before the two checks below, so neither early return leaves the holder in the
    // world.
    GameObject::DestroyImmediate(holder);
    if (!product) return error = "template '" + name + "': " + error, false;
    if (!picture) return error = "template '" + name + "': nothing was drawn (see the log)", false;

    size_t covered = 0;
    // Every fourth byte from index 3 is a pixel's alpha, and a faint edge counts as much as a
    // solid pixel. In a 2 by 2 picture with one pixel drawn, the share is 0.25.
    for (size_t i = 3; i < picture->pixels().size(); i += 4) covered += picture->pixels()[i] > 0;
    answer["width"] = picture->width();
    answer["height"] = picture->height();
    answer["covered"] = static_cast<double>(covered) / (static_cast<double>(picture->width()) * picture->height());
    if (c.contains("file")) {
        std::string file = c["file"].get<std::string>(), why;
        if (!PngFile::Save(file, picture->width(), picture->height(), picture->pixels(), why)) return error = why, false;
    }
    return true;
}
