/*
 * Runs three small camera components in a bare world and compares their transforms or camera state
 * with values worked out by hand. Each test creates its own objects, sets the public fields, and
 * advances time through Frames, whose default step of 1/64 s is exact in binary, so timers add up
 * without rounding. Keys go through the input system's queue, which the world reads as one of its
 * systems.
 */
#include <vector>

#include <gtest/gtest.h>

#include "camera/camera_first_vision.h"
#include "camera/camera_follower.h"
#include "camera/look_at_camera.h"
#include "camera/rig_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"

namespace {

class CameraAuxiliaryTest : public ::testing::Test {
protected:
    // Input state and the key queue are static and outlive a test, so they are cleared on both
    // sides of it; a key left held would otherwise turn the next test's camera.
    CameraAuxiliaryTest() {
        Log::SetEcho(false);
        Input::Reset();
        InputSystem::ClearQueue();
        world.AddSystem(&input);
    }
    ~CameraAuxiliaryTest() override {
        InputSystem::ClearQueue();
        Input::Reset();
        Statics::ResetAll();
    }
    void Frames(int n, float dt = 1.0f / 64) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    World world;
    InputSystem input;
};

TEST_F(CameraAuxiliaryTest, FollowerKeepsItsStartingOffsetEasingEachPhysicsStep) {
    struct Case {
        float speed;
        float fraction;  // of the gap closed per 0.02 s step
    };
    for (Case c : {Case{10, 0.02f}, Case{1000, 1}}) {
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({5, 0, 0});
        GameObject* go = GameObject::Create("Follower");
        go->transform()->SetPosition({0, 2, -3});
        auto* follower = go->AddComponent<CameraFollower>();
        follower->target = target;
        follower->speed = c.speed;
        Frames(1, Time::fixedDeltaTime);
        // The offset is the follower's start minus the target's start: (0, 2, -3) - (5, 0, 0).
        ExpectNear(follower->offset, {-5, 2, -3});
        target->transform()->SetPosition({15, 0, 0});
        Frames(1, Time::fixedDeltaTime);
        // The target moved by 10, so the follower's goal moved from x = 0 to x = 10. Speed 10
        // covers 0.02 of that and stands at 0.2; speed 1000 lands on the goal without
        // overshooting.
        ExpectNear(go->transform()->position(), {10 * c.fraction, 2, -3});
        GameObject::DestroyImmediate(go);
        GameObject::DestroyImmediate(target);
    }
}

TEST_F(CameraAuxiliaryTest, LookAtCameraPointsItsForwardAxisAtTheCamera) {
    GameObject* cam = GameObject::Create("Cam");
    cam->transform()->SetPosition({10, 5, -10});
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({0, 5, 0});
    sign->AddComponent<LookAtCamera>()->cam = cam;
    Frames(1);
    ExpectNear(sign->transform()->forward(), Vector3(10, 0, -10).normalized());
}

TEST_F(CameraAuxiliaryTest, FirstVisionSwitchesItsCameraOffForOneFrameAfterTwoSeconds) {
    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    go->AddComponent<CameraFirstVision>();
    std::vector<float> offAt;
    // 200 frames are 3.125 s, enough to pass the two-second mark and to see the camera come back
    // on and stay on.
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        if (!camera->enabled()) offAt.push_back(Time::time);
    }
    ASSERT_EQ(offAt.size(), 1u);
    EXPECT_NEAR(offAt[0], 2, 1.0f / 64);
    EXPECT_TRUE(camera->enabled());
}

TEST_F(CameraAuxiliaryTest, FirstVisionLooksLeftWhileQIsHeldAndBackWhenReleased) {
    GameObject* go = GameObject::Create("Camera");
    auto* vision = go->AddComponent<CameraFirstVision>();
    vision->softMove = Curve::Linear(0, 0, 1, 1);
    InputSystem::QueueKey(KeyCode::Q, true);
    Frames(32);  // half a second at 1.5 per second
    EXPECT_TRUE(vision->leftVisionDown);
    // 32 frames of 1/64 s at 1.5 per second give 0.75, and the identity curve turns that into
    // -26.25 of the full -35 degrees.
    EXPECT_FLOAT_EQ(vision->timer, 0.75f);
    EXPECT_FLOAT_EQ(vision->rotateCam.y, -35 * 0.75f);
    Frames(32);
    // Another 32 frames would bring the timer to 1.5, so this checks that it stops at 1.
    EXPECT_FLOAT_EQ(vision->timer, 1);
    EXPECT_TRUE(go->transform()->localRotation() == Quaternion::Euler(0, -35, 0));

    InputSystem::QueueKey(KeyCode::Q, false);
    Frames(16);  // a quarter second back at 1 per second
    EXPECT_TRUE(vision->leftVisionUp);
    EXPECT_FALSE(vision->leftVisionDown);
    EXPECT_FLOAT_EQ(vision->timer, 0.75f);
    Frames(64);
    // From 0.75 a full second back would pass zero, so the timer has to stop there and leave the
    // camera at its unrotated pose.
    EXPECT_FLOAT_EQ(vision->timer, 0);
    EXPECT_TRUE(go->transform()->localRotation() == Quaternion::identity);
}

}  // namespace
