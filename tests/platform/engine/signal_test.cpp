/*
 * Checks how long a slot stays connected to a signal. A slot lasts until its Connection handle is
 * disconnected or destroyed, or, when tied to a component, until that component is destroyed.
 * Emitting calls the connected slots in the order they were added, and slots may change the list
 * meanwhile.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/signal.h"
#include "platform/engine/world.h"

namespace {

using ::testing::ElementsAre;

class Listener : public Component {};

TEST(SignalTest, ConnectionLastsAsLongAsItsHandle) {
    Signal<int, std::string> signal;
    std::vector<std::string> heard;
    {
        Connection first = signal.Connect([&](int n, std::string s) { heard.push_back("a" + std::to_string(n) + s); });
        Connection second = signal.Connect([&](int n, std::string s) { heard.push_back("b" + std::to_string(n) + s); });
        signal.Emit(1, "x");
        second.Disconnect();
        EXPECT_FALSE(second.Connected());
        signal.Emit(2, "y");
        EXPECT_EQ(signal.ListenerCount(), 1u);
    }
    // Leaving the block destroyed the remaining handle, so nothing hears this emit.
    signal.Emit(3, "z");
    EXPECT_THAT(heard, ElementsAre("a1x", "b1x", "a2y"));
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(SignalTest, ComponentSlotDropsOutWhenTheComponentIsDestroyed) {
    World world;
    Signal<> signal;
    int calls = 0;
    GameObject* go = GameObject::Create("Listener");
    Listener* listener = go->AddComponent<Listener>();
    // No handle is kept: the component's lifetime holds the slot. DestroyImmediate then removes it
    // without needing a frame.
    signal.Connect(*listener, [&] { ++calls; });
    signal.Emit();
    GameObject::DestroyImmediate(go);
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

// Slots that change the listener list while the signal runs: one added waits for the next emit,
// one removed by an earlier slot is not called, and the sender outliving a moved handle is safe.
TEST(SignalTest, ListenersChangedDuringAnEmit) {
    Signal<> signal;
    std::vector<std::string> heard;
    // Both handles are declared first because the slot below captures them by reference. It must
    // connect before victim so that it runs first.
    Connection late;
    Connection victim;
    Connection first = signal.Connect([&] {
        heard.push_back("first");
        victim.Disconnect();
        // The first emit connects late without calling it; the second finds it connected, adds no
        // other, and calls it.
        if (!late.Connected()) late = signal.Connect([&] { heard.push_back("late"); });
    });
    victim = signal.Connect([&] { heard.push_back("victim"); });
    signal.Emit();
    signal.Emit();
    EXPECT_THAT(heard, ElementsAre("first", "first", "late"));

    Connection moved = std::move(first);
    EXPECT_FALSE(first.Connected());  // NOLINT: a moved-from handle holds nothing
    EXPECT_TRUE(moved.Connected());
}

TEST(SignalTest, ConnectionOutlivingItsSignalIsInert) {
    Connection handle;
    {
        Signal<float> signal;
        handle = signal.Connect([](float) {});
    }
    // The signal is already destroyed, so disconnecting must not reach into it.
    handle.Disconnect();
    EXPECT_FALSE(handle.Connected());
}

}  // namespace
