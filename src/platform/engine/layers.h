#pragma once

#include <array>
#include <string>
#include <string_view>

// The 32 object layers by name. Defaults are the engine's built-in names; the
// physics content file names the game's own layers at start-up.
class Layers {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void Reset();
    // A mask with the bits of the named layers.
    static unsigned GetMask(std::initializer_list<std::string_view> names);

private:
    static std::array<std::string, 32>& Names();
};
