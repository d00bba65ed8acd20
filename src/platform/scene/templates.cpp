/*
 * Wraps a template name, and a pose if one is given, in a scene document of one object and has
 * SceneBuilder build it under the parent or in the active scene. Both Instantiate overloads end in
 * Build, which reports a failure before returning null. Exists only looks for the file, while
 * Require loads it.
 */
#include "platform/scene/templates.h"

#include <filesystem>

#include "platform/engine/world.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"

namespace {

GameObject* Build(const std::string& name, Json node, Transform* parent, std::string* error) {
    // Used only when there is no parent; a current world must exist then.
    World* world = World::Current();
    SceneBuilder builder("template '" + name + "'", Json{{"objects", Json::array({std::move(node)})}},
                         parent ? nullptr : world->activeScene(), parent);
    if (!builder.Finish()) {
        SceneManager::ReportContentError(builder.error());
        if (error) *error = builder.error();
        return nullptr;
    }
    // A build that succeeds without roots also gives null, with no error text.
    return builder.roots().empty() ? nullptr : builder.roots().front();
}

}  // namespace

GameObject* Templates::Instantiate(const std::string& name, Transform* parent, std::string* error) {
    return Build(name, Json{{"template", name}}, parent, error);
}

// The pose is in world space, as the engine's Instantiate takes it.
GameObject* Templates::Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent, std::string* error) {
    // The node's pose is relative to its parent. With a parent turned 30 degrees about an axis and
    // 90 asked about the same axis, the node gets 60.
    Vector3 p = parent ? parent->InverseTransformPoint(position) : position;
    Quaternion r = parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation;
    return Build(name, Json{{"template", name}, {"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z, r.w}}},
                 parent, error);
}

bool Templates::Exists(const std::string& name) {
    return std::filesystem::exists(SceneBuilder::TemplateDirectory() + "/" + name + ".json");
}

bool Templates::Require(const std::string& name) {
    Json document;
    std::string error;
    if (SceneBuilder::LoadTemplate(name, document, error)) return true;
    SceneManager::ReportContentError("template '" + name + "': " + error);
    return false;
}
