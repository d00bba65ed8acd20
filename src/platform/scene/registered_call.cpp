/*
 * Lets code find components, call methods and read fields by registered name, without knowing the
 * C++ class. Each entry point looks the name up in TypeRegistry, uses the type's cast to pick or
 * convert a component, and then runs the stored accessor. Call reports failure through its error
 * string, while CallOn and CallIfPresent wrap it and write to the log instead. They differ in how
 * far they search and in how they treat a missing component.
 */
#include "platform/scene/registered_call.h"

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"

namespace {

// Callers must pass a non-null object and a type whose cast is set, since calling an empty
// std::function throws. A subclass instance matches too, because cast accepts it.
Component* FindOn(GameObject* object, const TypeInfo& type) {
    for (const auto& c : object->components())
        if (!c->IsDestroyed() && type.cast(c.get())) return c.get();
    return nullptr;
}

// Searches depth first, the object itself before its children, and returns the first match. A
// destroyed object hides its whole subtree.
Component* FindTree(GameObject* object, const TypeInfo& type) {
    if (!object || object->IsDestroyed()) return nullptr;
    if (Component* c = FindOn(object, type)) return c;
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (Component* found = FindTree(t->GetChild(i)->gameObject(), type)) return found;
    return nullptr;
}

// Builds the log prefix: "hud", "Shop" and "Open" give "hud-Shop.Open".
std::string Where(std::string_view who, std::string_view typeName, std::string_view method) {
    return std::string(who) + "-" + std::string(typeName) + "." + std::string(method);
}

}  // namespace

Component* RegisteredCall::Find(GameObject* object, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!object || !type || !type->cast) return nullptr;
    return FindOn(object, *type);
}

Component* RegisteredCall::FindBelow(GameObject* object, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    return type && type->cast ? FindTree(object, *type) : nullptr;
}

Component* RegisteredCall::FindAnywhere(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    World* world = World::Current();
    if (!world || !type || !type->cast) return nullptr;
    for (Component* c : world->AllComponents())
        if (!c->IsDestroyed() && type->cast(c)) return c;
    return nullptr;
}

bool RegisteredCall::Call(Component* component, std::string_view typeName, std::string_view method, const Json& args,
                          std::string& error, Json* result) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return error = "type '" + std::string(typeName) + "' is not registered", false;
    const MethodInfo* info = type->FindMethod(method);
    if (!info) return error = "'" + std::string(typeName) + "' offers no '" + std::string(method) + "'", false;
    void* self = nullptr;
    // Static methods need no object, so component may be null for them. Others get the pointer
    // from cast, because the stored call expects the described type and not a Component*.
    if (!info->isStatic) {
        self = component && type->cast ? type->cast(component) : nullptr;
        if (!self) return error = "no '" + std::string(typeName) + "' to call", false;
    }
    // The outcome goes to a local first, so the caller's result is untouched when the call fails.
    Json out;
    if (!info->call(self, args, out, error)) return false;
    if (result) *result = std::move(out);
    return true;
}

bool RegisteredCall::CallOn(GameObject* object, std::string_view typeName, std::string_view method, const Json& args,
                            std::string_view missingLine, std::string_view who, Json* result) {
    // Looks only at this object, not at its children. The component must exist even when the
    // method is static.
    Component* component = Find(object, typeName);
    if (!component) {
        Log::Error(missingLine);
        return false;
    }
    std::string error;
    if (Call(component, typeName, method, args, error, result)) return true;
    Log::Error(Where(who, typeName, method) + " failed: " + error);
    return false;
}

bool RegisteredCall::CallIfPresent(GameObject* object, std::string_view typeName, std::string_view method,
                                   const Json& args, std::string_view who, Json* result) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A misspelt operation on a class that exists must not pass for a window not built yet.
    if (type && !type->FindMethod(method)) {
        Log::Error(Where(who, typeName, method) + " failed: '" + std::string(typeName) + "' offers no '" +
                   std::string(method) + "'");
        return false;
    }
    // Unlike CallOn, this searches the children as well. An unregistered type also ends up here
    // with no component, and is logged as skipped rather than as an error.
    Component* component = type && type->cast ? FindTree(object, *type) : nullptr;
    if (!component) {
        Log::Info(Where(who, typeName, method) + "-skipped: no " + std::string(typeName) +
                  (object ? " on " + object->Path() : ""));
        return false;
    }
    std::string error;
    if (Call(component, typeName, method, args, error, result)) return true;
    Log::Error(Where(who, typeName, method) + " failed: " + error);
    return false;
}

// Each step runs only if the one before succeeded, and any miss gives JSON null. A caller
// therefore cannot tell a missing field from one whose value is written as null. Static fields
// need a matching component here too, since self must be non-null.
Json RegisteredCall::ReadField(Component* component, std::string_view typeName, std::string_view field) {
    const TypeInfo* type = component ? TypeRegistry::Find(typeName) : nullptr;
    const FieldInfo* info = type ? type->FindField(field) : nullptr;
    void* self = info && type->cast ? type->cast(component) : nullptr;
    return self ? info->write(self) : Json(nullptr);
}

// Works for fields that are written as an object path. Any other value, or no current world, gives
// null.
GameObject* RegisteredCall::ReferenceOf(Component* component, std::string_view typeName, std::string_view field) {
    Json path = ReadField(component, typeName, field);
    return path.is_string() && World::Current() ? World::Current()->FindPath(path.get<std::string>()) : nullptr;
}
