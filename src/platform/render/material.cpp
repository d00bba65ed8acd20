/*
 * Stores named float, colour and texture properties in ordered maps, with two names diverted to
 * public members: "_Color" to color and "_MainTex" to texture. Setters and getters divert alike,
 * so either route sees the same value, and colors() never lists "_Color".
 */
#include "platform/render/material.h"

void Material::SetFloat(std::string_view name, float value) {
    // The maps compare a string_view directly, so overwriting an existing property builds no
    // std::string.
    if (auto it = floats_.find(name); it != floats_.end()) it->second = value;
    else floats_.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float defaultValue) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : defaultValue;
}

bool Material::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == "_Color") {
        color = value;
        return;
    }
    if (auto it = colors_.find(name); it != colors_.end()) it->second = value;
    else colors_.emplace(std::string(name), value);
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color;
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color::clear;
}

bool Material::HasColor(std::string_view name) const { return name == "_Color" || colors_.find(name) != colors_.end(); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    if (name == "_MainTex") {
        texture = std::move(value);
        return;
    }
    textures_.insert_or_assign(std::string(name), std::move(value));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") return texture;
    auto it = textures_.find(name);
    // A texture stored as null and a name never set look the same to the caller.
    return it != textures_.end() ? it->second : nullptr;
}
