/*
 * Drives a car through trigger boxes and checks what each trigger makes the camera rig do. The
 * fixture sets up physics, a body with a tagged hull, and the rig on the main camera; a test
 * places one zone and moves the body in and out, stepping the world so that physics can report the
 * contact. The table pairs each trigger with the rig timer it starts, and one shared test covers a
 * wrong tag, the first entry and a repeated entry.
 */
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "camera/camera_go_default_trigger.h"
#include "camera/camera_offset_level_revert.h"
#include "camera/camera_soft_move.h"
#include "camera/finish_change_fov.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace {

// A car (a body with a "Player" hull below it) moved by hand through one trigger box
// at x = 0, and the rig on the main camera.
class CameraTriggerTest : public ::testing::Test {
public:
    CameraTriggerTest() {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        car = GameObject::Create("Car");
        car->transform()->SetPosition({-10, 0, 0});
        body = car->AddComponent<Rigidbody>();
        // Without gravity the car stays at height 0 and moves only when a test moves it.
        body->useGravity = false;
        hull = GameObject::Create("Hull", car->transform());
        // The tag sits on the object that carries the collider, not on the body above it, so tests
        // change who is entering by retagging the hull.
        hull->tag = "Player";
        hull->AddComponent<BoxCollider>();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        rig = cameraObject->AddComponent<CameraSoftMove>();
        rig->target = car;
    }
    ~CameraTriggerTest() override { Statics::ResetAll(); }

    template <class T>
    T* Zone() {
        GameObject* go = GameObject::Create("Zone");
        go->AddComponent<BoxCollider>()->isTrigger = true;
        return go->AddComponent<T>();
    }
    void MoveTo(float x) {
        body->MovePosition({x, 0, 0});
        // MovePosition only requests a move; the physics steps carry it out and raise the trigger
        // events.
        Steps(3);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Time::fixedDeltaTime);
    }

    World world;
    // Declared after the world because it is built from it; members are destroyed in reverse
    // order, so it also goes first.
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    GameObject* hull = nullptr;
    Camera* camera = nullptr;
    CameraSoftMove* rig = nullptr;
};

// Each trigger: how to place it, and the rig's timer its first entry starts.
struct TriggerCase {
    const char* name;
    void (*place)(CameraTriggerTest&);
    float CameraRig::*timer;
    std::function<void(CameraSoftMove&, Camera&)> expectStarted;
};

class CameraTriggerCaseTest : public CameraTriggerTest, public ::testing::WithParamInterface<TriggerCase> {};

// Wraps the member template in a plain function, so that the table can hold one pointer type for
// triggers of different classes.
template <class T>
void PlaceZone(CameraTriggerTest& test) {
    test.Zone<T>();
}

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

TEST_P(CameraTriggerCaseTest, ActsOnThePlayersFirstEntryOnly) {
    const TriggerCase& c = GetParam();
    c.place(*this);
    Steps(1);
    // Not the player's car: nothing happens.
    hull->tag = "Bot";
    MoveTo(0);
    EXPECT_FLOAT_EQ(rig->*c.timer, 0);
    MoveTo(-10);

    hull->tag = "Player";
    MoveTo(0);
    EXPECT_GT(rig->*c.timer, 0);
    c.expectStarted(*rig, *camera);

    MoveTo(-10);
    // The timer gains thirty steps outside the box. If the second entry started the effect again,
    // the timer would fall back to a few steps' worth and the last check would fail.
    Steps(30);
    float running = rig->*c.timer;
    MoveTo(0);
    EXPECT_GT(rig->*c.timer, running);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, CameraTriggerCaseTest,
    ::testing::Values(
        TriggerCase{"GoDefault", &PlaceZone<CameraGoDefaultTrigger>,
                    &CameraRig::subtractBonusAnimationTimer,
                    [](CameraSoftMove& rig, Camera& camera) {
                        // The rig was never widened in this test, yet the narrowing begins from
                        // its own fixed start of 5 and 75, so shortly after the entry both values
                        // are just below that.
                        EXPECT_GT(rig.offsetBonus.x, 4);
                        EXPECT_LT(rig.offsetBonus.x, 5);
                        EXPECT_GT(camera.fieldOfView, 70);
                    }},
        TriggerCase{"OffsetLevelRevert",
                    &PlaceZone<CameraOffsetLevelRevert>,
                    &CameraRig::subtractBonusAnimationTimer,
                    [](CameraSoftMove& rig, Camera& camera) {
                        // Uses the same timer as the row above; only the start at 3.5 and 70 tells
                        // the two kinds of narrowing apart.
                        EXPECT_GT(rig.offsetBonus.x, 3);
                        EXPECT_LT(rig.offsetBonus.x, 3.5f);
                        EXPECT_GT(camera.fieldOfView, 65);
                        EXPECT_LT(camera.fieldOfView, 70);
                    }},
        TriggerCase{"FinishChangeFOV", &PlaceZone<FinishChangeFOV>,
                    &CameraRig::fovAnimationTimer,
                    [](CameraSoftMove& rig, Camera& camera) {
                        EXPECT_TRUE(rig.changeFov);
                        EXPECT_GT(camera.fieldOfView, 60);
                    }}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTriggerTest, OffsetLevelRevertFindsTheRigWhenItStarts) {
    auto* revert = Zone<CameraOffsetLevelRevert>();
    Steps(1);
    EXPECT_EQ(revert->cameraSoftMove.get(), rig);
}

TEST_F(CameraTriggerTest, WithoutARigOnTheMainCameraTheTriggerOnlyLogs) {
    // Untagging the object hides the rig from a lookup through the main camera, while the test can
    // still read its timer to see that nothing started.
    camera->gameObject()->tag = "Untagged";
    Zone<CameraGoDefaultTrigger>();
    Steps(1);
    MoveTo(0);
    EXPECT_FLOAT_EQ(rig->subtractBonusAnimationTimer, 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "CameraGoDefaultTrigger-OnTriggerEnter-Main camera rig is null"));
}

}  // namespace
