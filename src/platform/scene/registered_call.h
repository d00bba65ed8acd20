#pragma once
// Reaches an operation of a component known only by its registered type name: for what the game
// cannot name in code (buttons wired from content, windows whose classes the game does not have
// yet). A type that exists but offers no such operation is always an error line, never skipped.
// Static helpers over the type registry; no state.

#include <string>
#include <string_view>

#include "platform/scene/field_codec.h"

class Component;
class GameObject;

class RegisteredCall {
public:
    // The first live component on `object` of the registered type `typeName`; null when there is
    // no object, no such type or no such component.
    static Component* Find(GameObject* object, std::string_view typeName);
    // The same on `object` or any object below it, inactive ones included.
    static Component* FindBelow(GameObject* object, std::string_view typeName);
    // The first live component of that type anywhere in the current world (process-wide services).
    static Component* FindAnywhere(std::string_view typeName);
    // Calls the operation `method` that `typeName` registered, on `component`. False, with `error`
    // naming what is missing, when the type or the operation is unknown or the call fails.
    static bool Call(Component* component, std::string_view typeName, std::string_view method, const Json& args,
                     std::string& error, Json* result = nullptr);
    // Finds the component on `object` and calls it. A missing component writes `missingLine` to the
    // error log; any other failure writes "`who`-`typeName`.`method` failed: reason".
    static bool CallOn(GameObject* object, std::string_view typeName, std::string_view method, const Json& args,
                       std::string_view missingLine, std::string_view who, Json* result = nullptr);
    // Calls the component of `typeName` on or below `object` when there is one; none there (or a
    // class the game does not have yet) is an info line. A registered type without `method`, or a
    // call that fails, is an error line all the same.
    static bool CallIfPresent(GameObject* object, std::string_view typeName, std::string_view method, const Json& args,
                              std::string_view who, Json* result = nullptr);
    // The value a registered field of `component` writes (an object path for a reference); null
    // when the type or the field is unknown.
    static Json ReadField(Component* component, std::string_view typeName, std::string_view field);
    // The object a reference field of such a component points at, or null.
    static GameObject* ReferenceOf(Component* component, std::string_view typeName, std::string_view field);
};
