// The path a player's finger and the driver's tap take: window events queued in the InputSystem,
// read by the EventSystem in the same frame's BeginFrame.
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "ui_fixture.h"

using InputRoutingTest = UiFixture;

TEST_F(InputRoutingTest, QueuedWindowPointerReachesAButton) {
    Input::Reset();
    InputSystem::ClearQueue();
    InputSystem input;
    EventSystem events;
    world.AddSystem(&input);
    world.AddSystem(&events);
    GameObject* go = Box("Play", {0, 300}, {200, 100});  // 1250..1350 px up: window y 650..750
    int clicks = 0;
    go->AddComponent<Button>()->AddListener([&] { ++clicks; });
    world.Frame(1.0f / 60);

    InputSystem::QueuePointer(PointerPhase::Down, 500, 700);
    InputSystem::QueuePointer(PointerPhase::Up, 500, 700);
    world.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 0);  // down this frame, up the next
    world.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);

    InputSystem::QueuePointer(PointerPhase::Down, 500, 1200);  // below the button
    InputSystem::QueuePointer(PointerPhase::Up, 500, 1200);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    world.RemoveSystem(&events);
    world.RemoveSystem(&input);
    Input::Reset();
}
