/*
 * Turns a loaded template root, in place, into the node that refers to it. Expand first writes the
 * "set" values through ApplySets, which finds its targets with NodeAt, then replaces the plain
 * fields, then appends the node's own components and children. Because of that order a "set" path
 * reaches the template's own objects and not the children the node adds. A failure can come after
 * some values are written, so the root is not to be used after false.
 */
#include "platform/scene/template_expansion.h"

#include "platform/scene/json_file.h"

namespace {

// Finds the node at a path of child names below a template root ("" is the root).
Json* NodeAt(Json& root, const std::string& path) {
    Json* node = &root;
    size_t start = 0;
    // For "body/wheel" the first pass takes "body" and moves start to 5; the second takes "wheel"
    // and moves it to 10, the path's size, which ends the loop.
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string head = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Json* next = nullptr;
        if (node->contains("children") && (*node)["children"].is_array())
            for (Json& child : (*node)["children"])
                if (JsonFile::StringOr(child, "name", "") == head) {
                    // Among siblings of the same name the first one wins.
                    next = &child;
                    break;
                }
        if (!next) return nullptr;
        node = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return node;
}

// The node's "set" list: each entry names an object of the template (by path), one of its
// components and a field, and the value written there.
bool ApplySets(const Json& node, const std::string& name, Json& root, std::string& error) {
    if (!node["set"].is_array()) return error = "set: expected an array", false;
    for (const Json& set : node["set"]) {
        if (!set.is_object() || !set.contains("component") || !set.contains("field") || !set.contains("value") ||
            !set["component"].is_string() || !set["field"].is_string() || (set.contains("path") && !set["path"].is_string()))
            return error = "set: expected {\"path\", \"component\", \"field\", \"value\"}", false;
        std::string path = JsonFile::StringOr(set, "path", "");
        Json* target = NodeAt(root, path);
        if (!target) return error = "set: template '" + name + "' has no object '" + path + "'", false;
        // The search below does not stop at a match, so of several components of one type the last
        // receives the value.
        Json* component = nullptr;
        if (target->contains("components") && (*target)["components"].is_array())
            for (Json& c : (*target)["components"])
                if (JsonFile::StringOr(c, "type", "") == set["component"]) component = &c;
        if (!component)
            return error = "set: object '" + path + "' of template '" + name + "' has no " + set["component"].dump(), false;
        (*component)[set["field"].get<std::string>()] = set["value"];
    }
    return true;
}

}  // namespace

bool TemplateExpansion::Expand(const Json& node, const std::string& templateName, Json& root, std::string& error) {
    if (node.contains("set") && !ApplySets(node, templateName, root, error)) return false;
    // A field given by the node replaces the template's whole value; a position is not merged axis
    // by axis.
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"})
        if (node.contains(key)) root[key] = node[key];
    for (const char* key : {"components", "children"})
        if (node.contains(key)) {
            if (!node[key].is_array()) return error = std::string(key) + ": expected an array", false;
            if (!root.contains(key)) root[key] = Json::array();
            for (const Json& item : node[key]) root[key].push_back(item);
        }
    root.erase("template");
    return true;
}
