#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

using ::testing::ElementsAreArray;

// Notes every hook it gets as "label:Hook" in a shared list.
class Recorder : public WorldSystem {
public:
    Recorder(SystemSlot slot, std::string label, std::vector<std::string>& calls)
        : slot_(slot), label_(std::move(label)), calls_(calls) {}
    SystemSlot slot() const override { return slot_; }
    void BeginFrame() override { calls_.push_back(label_ + ":BeginFrame"); }
    void FixedStep(float) override { calls_.push_back(label_ + ":FixedStep"); }
    void Render() override { calls_.push_back(label_ + ":Render"); }
    void EndFrame() override { calls_.push_back(label_ + ":EndFrame"); }

private:
    SystemSlot slot_;
    std::string label_;
    std::vector<std::string>& calls_;
};

constexpr SystemSlot kSlots[] = {SystemSlot::Input,    SystemSlot::Events, SystemSlot::Services,
                                 SystemSlot::Physics,  SystemSlot::Ui,     SystemSlot::Renderer,
                                 SystemSlot::Scenes,   SystemSlot::Mixer,  SystemSlot::StoreCommit};
constexpr int kSlotCount = sizeof kSlots / sizeof kSlots[0];

// One frame of exactly one fixed step: every hook once.
void OneFrame(World& world) { world.Frame(Time::fixedDeltaTime); }

// The hooks of a frame, phase by phase, each phase in the order of the labels given.
std::vector<std::string> Expected(const std::vector<std::string>& labels) {
    std::vector<std::string> calls;
    for (const char* hook : {"BeginFrame", "FixedStep", "Render", "EndFrame"})
        for (const std::string& label : labels) calls.push_back(label + ":" + hook);
    return calls;
}

class WorldSystemsTest : public ::testing::Test {
protected:
    WorldSystemsTest() { Log::SetEcho(false); }
    std::vector<std::string> calls;
};

// Whatever order the app or a test adds its systems in, each phase runs them in slot order.
TEST_F(WorldSystemsTest, HooksRunInSlotOrderWhateverTheOrderAdded) {
    const std::vector<std::vector<int>> addOrders = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1, 0}, {3, 6, 0, 8, 1, 5, 2, 7, 4}, {7, 8, 6, 5, 4, 0, 2, 1, 3}};
    for (const std::vector<int>& order : addOrders) {
        World world;
        std::vector<std::unique_ptr<Recorder>> systems;
        std::vector<std::string> labels;
        for (int i = 0; i < kSlotCount; ++i) {
            labels.push_back("s" + std::to_string(i));
            systems.push_back(std::make_unique<Recorder>(kSlots[i], labels.back(), calls));
        }
        for (int i : order) world.AddSystem(systems[static_cast<size_t>(i)].get());
        calls.clear();
        OneFrame(world);
        EXPECT_THAT(calls, ElementsAreArray(Expected(labels))) << "added in order " << ::testing::PrintToString(order);
    }
}

// Two systems of one slot keep the order they were added in; adding one twice adds it once, and a
// removed system gets no more hooks.
TEST_F(WorldSystemsTest, OneSlotKeepsTheOrderAddedAndRemovedSystemsStop) {
    World world;
    Recorder input(SystemSlot::Input, "input", calls);
    Recorder first(SystemSlot::StoreCommit, "first", calls);
    Recorder second(SystemSlot::StoreCommit, "second", calls);
    world.AddSystem(&first);
    world.AddSystem(&second);
    world.AddSystem(&input);
    world.AddSystem(&first);
    OneFrame(world);
    EXPECT_THAT(calls, ElementsAreArray(Expected({"input", "first", "second"})));

    calls.clear();
    world.RemoveSystem(&first);
    OneFrame(world);
    EXPECT_THAT(calls, ElementsAreArray(Expected({"input", "second"})));
}

}  // namespace
