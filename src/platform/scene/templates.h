#pragma once

#include <string>

#include "platform/engine/math.h"

class GameObject;
class Transform;

// Creates objects from the template files of content/templates ("cars/Body01"),
// as the engine instantiates a prefab: the whole tree is built, its references
// resolved, and then it wakes (Awake/OnEnable) at once. A template that cannot be
// built is content the game cannot do without: the failure goes to the scene
// manager as a content error, which ends the run.
class Templates {
public:
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr, std::string* error = nullptr);
    static GameObject* Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr, std::string* error = nullptr);
    static bool Exists(const std::string& name);
    // Whether the template's file reads as a template; when not, reported as a content error like a
    // failed instantiation. Asked before changing anything that the new object would replace.
    static bool Require(const std::string& name);
};
