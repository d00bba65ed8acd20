// The ears of the game: a component for scene files that place one (it holds no state of its
// own) and the class-level master volume and pause that every mixer applies. Written from the
// main thread (the advert stand-in mutes through it), read by the audio thread, hence atomic.
#pragma once

#include <atomic>

#include "platform/engine/component.h"

class AudioListener : public Component {
public:
    static inline std::atomic<float> volume{1.0f};  // 0..1, multiplies everything heard
    static inline std::atomic<bool> pause{false};   // freezes every voice where it is

    static void Reset();
};
