#pragma once

// The main-thread mailbox of the service stand-ins: what a real service delivers later (a finished
// initialisation, a remote-configuration report) is posted here with a delay and run at the start of
// a frame. The app adds one instance to the world; the queue is process-wide and counts unscaled
// seconds, so a paused game still hears its services.

#include <functional>

#include "platform/engine/world_system.h"

class ServiceDispatcher : public WorldSystem {
public:
    using CallbackId = int;

    // Runs `callback` once the clock has moved on by `delaySeconds`, at the earliest in the next
    // Advance (a delay of 0 means the next frame, never the current call).
    static CallbackId Post(std::function<void()> callback, double delaySeconds = 0);
    static void Cancel(CallbackId id);
    static bool IsPending(CallbackId id);
    // Moves the clock on and runs what has come due, earliest first; callbacks posted meanwhile wait
    // for the next Advance.
    static void Advance(double seconds);
    static double Now();
    static void Reset();

    SystemSlot slot() const override;
    void BeginFrame() override;
};
