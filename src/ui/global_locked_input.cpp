/*
 * Forwards the interface input switch to EventSystem and keeps no copy, so IsInterfaceInputEnabled
 * also reflects a change made on EventSystem directly.
 */
#include "ui/global_locked_input.h"

#include "platform/ui/event_system.h"

void GlobalLockedInput::Describe(Fields<GlobalLockedInput>& f) {
    // Registered as static, so these can be called by name without a component instance.
    f.StaticMethod("DisabledInterfaceInputSystem", &GlobalLockedInput::DisabledInterfaceInputSystem);
    f.StaticMethod("EnabledInterfaceInputSystem", &GlobalLockedInput::EnabledInterfaceInputSystem);
}

void GlobalLockedInput::DisabledInterfaceInputSystem() { EventSystem::SetInputEnabled(false); }

void GlobalLockedInput::EnabledInterfaceInputSystem() { EventSystem::SetInputEnabled(true); }

bool GlobalLockedInput::IsInterfaceInputEnabled() { return EventSystem::inputEnabled(); }
