#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

// The boost game's chains of difficulty blocks, one per level in level order: each entry lists
// block ids joined by ':' ("E" easy, "M" medium, "H" hard). A data asset on the boost game's
// template, read by Tapper; a level beyond the last entry takes a random one.
class LevelBlockChain : public Component {
public:
    std::vector<std::string> blockChain;

    static void Describe(Fields<LevelBlockChain>& f);
};
