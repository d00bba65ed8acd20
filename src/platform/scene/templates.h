#pragma once

#include <string>

#include "platform/engine/math.h"

class GameObject;
class Transform;

// Creates objects from the template files of content/templates ("cars/Body01"),
// as the engine instantiates a prefab: the whole tree is built, its references
// resolved, and then it wakes (Awake/OnEnable) at once.
class Templates {
public:
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr, std::string* error = nullptr);
    static GameObject* Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr, std::string* error = nullptr);
    static bool Exists(const std::string& name);
};
