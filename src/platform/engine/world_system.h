#pragma once

class GameObject;
// Where a system stands among the others: the list, and why, is beside World::Frame in world.h.
enum class SystemSlot : unsigned char;

// A platform service that takes part in the frame loop (input, physics, renderer,
// audio, store). Registered with the World by the app or by a test, never by itself;
// the World does not own it. The hooks run at fixed places of the frame, written in
// world.cpp, and among the systems in the order of their slots.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual SystemSlot slot() const = 0;
    virtual void BeginFrame() {}                  // before anything else: input
    virtual void FixedStep(float /*dt*/) {}       // after FixedUpdate of all: physics and its callbacks
    virtual void Render() {}                      // after LateUpdate
    virtual void EndFrame() {}                    // after end-of-frame routines and destroys
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};
