#pragma once
// Reaches an operation of a component known only by its registered type name: how the menu buttons
// open the windows the content puts behind them and call the menu switcher, the scene loader, the
// race controller and the ad mediator, whose classes are built in other folders. Static helpers
// over the type registry; no state.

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
    // The first live component of that type anywhere in the current world (process-wide services).
    static Component* FindAnywhere(std::string_view typeName);
    // Calls the operation `method` that `typeName` registered, on `component`. False, with `error`
    // naming what is missing, when the type or the operation is unknown or the call fails.
    static bool Call(Component* component, std::string_view typeName, std::string_view method, const Json& args,
                     std::string& error);
    // Finds the component on `object` and calls it. A missing component writes `missingLine` to the
    // error log; any other failure writes "`who`-`typeName`.`method` failed: reason".
    static bool CallOn(GameObject* object, std::string_view typeName, std::string_view method, const Json& args,
                       std::string_view missingLine, std::string_view who);
};
