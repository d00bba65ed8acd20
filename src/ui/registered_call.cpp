/*
 * Finds components and runs their operations through the type registry, so a caller needs only
 * names and JSON arguments. CallOn chains the steps: Find picks the component, Call resolves and
 * invokes the method, and a failure in either becomes a log line and false. Call itself logs
 * nothing and reports through `error`.
 */
#include "ui/registered_call.h"

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"

Component* RegisteredCall::Find(GameObject* object, std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!object || !type || !type->cast) return nullptr;
    // The registered cast doubles as the type test, a non-null result meaning a match. Destroyed
    // components can still be listed, so they are skipped.
    for (const auto& c : object->components())
        if (!c->IsDestroyed() && type->cast(c.get())) return c.get();
    return nullptr;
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
                          std::string& error) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // The comma operator stores the message first and then yields false as the return value.
    if (!type) return error = "type '" + std::string(typeName) + "' is not registered", false;
    const MethodInfo* info = type->FindMethod(method);
    if (!info) return error = "'" + std::string(typeName) + "' offers no '" + std::string(method) + "'", false;
    void* self = nullptr;
    // Only an instance method needs an object, so a static one runs even with a null component.
    // CallOn still has to find a component first, whichever kind the method is.
    if (!info->isStatic) {
        self = component && type->cast ? type->cast(component) : nullptr;
        if (!self) return error = "no '" + std::string(typeName) + "' to call", false;
    }
    Json result;
    return info->call(self, args, result, error);
}

bool RegisteredCall::CallOn(GameObject* object, std::string_view typeName, std::string_view method, const Json& args,
                            std::string_view missingLine, std::string_view who) {
    Component* component = Find(object, typeName);
    if (!component) {
        // Find gives null for a null object, an unregistered type and an absent component alike,
        // so all three log this line.
        Log::Error(missingLine);
        return false;
    }
    std::string error;
    if (Call(component, typeName, method, args, error)) return true;
    Log::Error(std::string(who) + "-" + std::string(typeName) + "." + std::string(method) + " failed: " + error);
    return false;
}
