/*
 * Keeps one process-wide table of 32 layer names, filled with defaults on first use, and
 * translates between names, layer numbers and bit masks.
 */
#include "platform/engine/layers.h"

#include <utility>

namespace {
std::array<std::string, 32> DefaultNames() {
    std::array<std::string, 32> names;
    for (auto [layer, name] : {std::pair{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}})
        names[layer] = name;
    return names;
}
}  // namespace

std::array<std::string, 32>& Layers::Names() {
    static std::array<std::string, 32> names = DefaultNames();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    // Unnamed slots are skipped, and the lowest number wins if two layers share a name.
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? Names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

void Layers::Reset() { Names() = DefaultNames(); }

unsigned Layers::GetMask(std::initializer_list<std::string_view> list) {
    unsigned mask = 0;
    // Unknown names add no bit; with the default names, "Default" and "UI" give 1 + 32 = 33.
    for (std::string_view name : list)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}
