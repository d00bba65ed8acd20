/*
 * Turns each co_await in a routine into a WaitState stored in its promise, then suspends. Nothing
 * here resumes a routine: whoever holds the handle reads that state and decides when. Each await
 * replaces the whole state, so no condition or child handle lingers from the previous one.
 */
#include "platform/engine/routine.h"

#include <cstdio>
#include <exception>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

void Routine::promise_type::unhandled_exception() {
    // The game logic uses no exceptions; one escaping a routine is a programming error.
    Log::Error("Routine-unhandled exception");
    std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(Wait::Seconds w) {
    // The deadline is fixed when the await runs: at time 10, a wait of 2.5 gives 12.5.
    wait = WaitState{WaitKind::Seconds, static_cast<double>(Time::time) + w.seconds, Time::frameCount, 0, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::SecondsRealtime w) {
    wait = WaitState{WaitKind::Realtime, static_cast<double>(Time::unscaledTime) + w.seconds, Time::frameCount, 0, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::Frames w) {
    // Counts below 1 become 1, so at frame 100 both Frames{0} and Frames{1} target 101.
    wait = WaitState{WaitKind::Frames, 0, Time::frameCount, Time::frameCount + (w.frames < 1 ? 1 : w.frames), {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::EndOfFrame) {
    wait = WaitState{WaitKind::EndOfFrame, 0, Time::frameCount, 0, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::FixedUpdate) {
    wait = WaitState{WaitKind::FixedUpdate, 0, Time::frameCount, 0, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::Until w) {
    wait = WaitState{WaitKind::Until, 0, Time::frameCount, 0, std::move(w.condition), {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Wait::While w) {
    wait = WaitState{WaitKind::While, 0, Time::frameCount, 0, std::move(w.condition), {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    // Release empties the child, so its destructor leaves the coroutine alive; the plain handle
    // stored here destroys nothing by itself.
    wait = WaitState{WaitKind::Child, 0, Time::frameCount, 0, {}, child.Release()};
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        // Leaves one owner, otherwise both destructors would destroy the same coroutine.
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}
