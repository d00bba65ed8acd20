/*
 * Turns the mesh, texture and material values of scene files into shared objects, and those back
 * into JSON. The material codec passes each member to the codec of its type, so a texture named in
 * a material goes through the same path check and cache as one read directly. A failed mesh or
 * texture read leaves the old value in place; a material is edited as its keys are read, so those
 * before the failing one stay applied.
 */
#include "platform/render/render_field_codecs.h"

#include <map>

#include "platform/engine/application.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/png_file.h"

bool FieldCodec<std::shared_ptr<Mesh>>::Read(const Json& j, std::shared_ptr<Mesh>& v, ReadContext&, std::string& error) {
    if (j.is_null()) return v = nullptr, true;
    std::shared_ptr<Mesh> mesh = MeshFactory::FromJson(j, error);
    if (!mesh) return false;
    v = std::move(mesh);
    return true;
}

// Gives a summary with counts, not the shape or the vertices the mesh was built from.
Json FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v) {
    if (!v) return nullptr;
    return {{"name", v->name}, {"vertices", v->vertexCount()}, {"triangles", v->triangleCount()}};
}

bool FieldCodec<std::shared_ptr<Texture>>::Read(const Json& j, std::shared_ptr<Texture>& v, ReadContext&, std::string& error) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) return error = "expected a PNG path in the content folder, or null", false;
    std::string name = j.get<std::string>();
    // Any ".." is refused, even inside a file name such as "a..b.png".
    if (name.find("..") != std::string::npos || name.starts_with("/"))
        return error = "texture path must stay inside the content folder: \"" + name + "\"", false;
    // Textures are shared: every renderer naming one file samples one image.
    static std::map<std::string, std::weak_ptr<Texture>> loaded;
    // The cache holds weak pointers, so it keeps no texture alive. An expired entry falls through
    // to a fresh load, which overwrites it below.
    if (auto it = loaded.find(name); it != loaded.end())
        if (auto texture = it->second.lock()) return v = texture, true;
    std::string root = Application::contentPath.empty() ? "." : Application::contentPath;
    std::shared_ptr<Texture> texture = PngFile::Load(root + "/" + name, error);
    if (!texture) return false;
    // Load named the texture by its full path; the relative name replaces it so that Write returns
    // what Read accepts.
    texture->name = name;
    loaded[name] = texture;
    v = std::move(texture);
    return true;
}

Json FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& v) {
    if (!v) return nullptr;
    return v->name;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& v, ReadContext& ctx, std::string& error) {
    // An existing material is changed in place: keys the JSON leaves out keep their values, and
    // all holders of the pointer see the edit.
    if (!v) v = std::make_shared<Material>();
    Material& m = *v;
    if (!j.is_object()) return FieldCodec<Color>::Read(j, m.color, ctx, error);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        bool ok = true;
        if (key == "//") continue;
        if (key == "color") ok = FieldCodec<Color>::Read(value, m.color, ctx, error);
        else if (key == "texture") ok = FieldCodec<std::shared_ptr<Texture>>::Read(value, m.texture, ctx, error);
        else if (key == "transparent") ok = FieldCodec<bool>::Read(value, m.transparent, ctx, error);
        else if (key == "textureScale") ok = FieldCodec<Vector2>::Read(value, m.textureScale, ctx, error);
        else if (key == "textureOffset") ok = FieldCodec<Vector2>::Read(value, m.textureOffset, ctx, error);
        else if (key == "floats" || key == "colors") {
            if (!value.is_object()) return error = key + ": expected an object of named values", false;
            // Stops at the first bad entry, so a later good one cannot hide the failure. The
            // entry's name and then the key are put in front, as in "floats: _Intensity: ...".
            for (auto p = value.begin(); p != value.end() && ok; ++p) {
                if (key == "floats") {
                    float f = 0;
                    ok = FieldCodec<float>::Read(p.value(), f, ctx, error);
                    if (ok) m.SetFloat(p.key(), f);
                } else {
                    Color c;
                    ok = FieldCodec<Color>::Read(p.value(), c, ctx, error);
                    if (ok) m.SetColor(p.key(), c);
                }
                if (!ok) error = p.key() + ": " + error;
            }
        } else {
            return error = "unknown material field '" + key + "'", false;
        }
        if (!ok) return error = key + ": " + error, false;
    }
    return true;
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v) {
    if (!v) return nullptr;
    // Started as objects so that empty maps are written as {} and not null, which Read would
    // refuse.
    Json floats = Json::object(), colors = Json::object();
    for (const auto& [name, value] : v->floats()) floats[name] = value;
    for (const auto& [name, value] : v->colors()) colors[name] = FieldCodec<Color>::Write(value);
    return {{"color", FieldCodec<Color>::Write(v->color)},
            {"texture", FieldCodec<std::shared_ptr<Texture>>::Write(v->texture)},
            {"transparent", v->transparent},
            {"textureScale", FieldCodec<Vector2>::Write(v->textureScale)},
            {"textureOffset", FieldCodec<Vector2>::Write(v->textureOffset)},
            {"floats", floats},
            {"colors", colors}};
}
