/*
 * Hands a component's routines, delayed calls and destruction to the world of its object, passing
 * the component along as the owner. Except in SetEnabled and Destroy, gameObject_ is used without
 * a check, so the component must already be attached.
 */
#include "platform/engine/component.h"

#include "platform/engine/world.h"

// The flag lives in shared memory, so a holder of AliveToken can still read false after the
// component is gone.
Component::~Component() { *alive_ = false; }

// The flag changes even on an unattached, unawoken or inactive component; only the hook is held
// back. It is written first, so the hook already sees the new value.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) gameObject_->world()->SendEnable(this);
    else gameObject_->world()->SendDisable(this);
}

RoutineId Component::StartRoutine(Routine routine) { return gameObject_->world()->StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { gameObject_->world()->StopRoutine(id); }
void Component::StopAllRoutines() { gameObject_->world()->StopRoutines(this); }
bool Component::IsRoutineRunning(RoutineId id) const { return gameObject_->world()->IsRoutineRunning(id); }

void Component::Invoke(std::function<void()> fn, float delay) { Invoke(std::string(), std::move(fn), delay); }

// Rate 0 means a single call.
void Component::Invoke(std::string invokeName, std::function<void()> fn, float delay) {
    gameObject_->world()->AddInvoke(this, std::move(invokeName), std::move(fn), delay, 0);
}

void Component::InvokeRepeating(std::string invokeName, std::function<void()> fn, float delay, float rate) {
    gameObject_->world()->AddInvoke(this, std::move(invokeName), std::move(fn), delay, rate);
}

void Component::CancelInvoke() { gameObject_->world()->CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view invokeName) { gameObject_->world()->CancelInvokes(this, invokeName, false); }
bool Component::IsInvoking() const { return gameObject_->world()->HasInvoke(this, {}, true); }
bool Component::IsInvoking(std::string_view invokeName) const { return gameObject_->world()->HasInvoke(this, invokeName, false); }

void Component::Destroy(Component* component, float delay) {
    if (component && component->gameObject_) component->gameObject_->world()->Destroy(component, delay);
}
