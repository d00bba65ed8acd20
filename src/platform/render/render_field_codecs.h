// How scene files describe a renderer's mesh, material and texture:
//   "mesh": a MeshFactory shape, e.g. {"shape":"box","size":[2,1,1]}
//   "material": {"color":"#8a6a40", "texture":"textures/mud.png", "transparent":false,
//                "textureScale":[1,1], "textureOffset":[0,0], "floats":{"_Intensity":1.5},
//                "colors":{"_EmissionColor":[1,0.5,0,1]}}
//   "color": "#8a6a40" as a shorthand for the material's colour.
// Texture paths are relative to the content folder; each file is loaded once.
#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/field_codec.h"

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static bool Read(const Json& j, std::shared_ptr<Mesh>& v, ReadContext& ctx, std::string& error);
    static Json Write(const std::shared_ptr<Mesh>& v);
};

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static bool Read(const Json& j, std::shared_ptr<Texture>& v, ReadContext& ctx, std::string& error);
    static Json Write(const std::shared_ptr<Texture>& v);
};

// An object sets the fields it names; a colour alone sets the main colour.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const Json& j, std::shared_ptr<Material>& v, ReadContext& ctx, std::string& error);
    static Json Write(const std::shared_ptr<Material>& v);
};
