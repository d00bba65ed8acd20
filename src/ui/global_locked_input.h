#pragma once
// The interface input lock: switches every interface element's reaction to touches off and on
// around reward animations. The switch itself is the platform event system's; the component only
// marks, in a scene, that the lock is part of it. Its operations are class-level and not counted:
// one enable undoes any number of disables.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class GlobalLockedInput : public Component {
public:
    static void Describe(Fields<GlobalLockedInput>& f);

    static void DisabledInterfaceInputSystem();
    static void EnabledInterfaceInputSystem();
    static bool IsInterfaceInputEnabled();
};
