#pragma once

#include <string>

#include "platform/scene/field_codec.h"

// What a scene node that names a template stands for: a copy of the template's root with the
// node's "set" overrides written into the template's components, the node's name, tag, layer,
// active flag and pose over the template's, and its own components and children after the
// template's. Used by the SceneBuilder on each such node; holds nothing between calls.
class TemplateExpansion {
public:
    // templateRoot comes in as the loaded template and leaves as the expanded node. False, and
    // a message without the object's path (the builder adds it), when the node does not fit.
    static bool Expand(const Json& node, const std::string& templateName, Json& templateRoot, std::string& error);
};
