/*
 * Checks a camera's mapping between world and screen, its choice as the main camera and its layer
 * mask. SetUp fixes a 540 by 1170 screen and a 60 degree field of view, and the expected pixels
 * follow from those two values. Tests place or turn the one tagged camera, then compare projected
 * points or send them back through the inverse calls.
 */
#include "platform/render/camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Screen::SetSize(540, 1170);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 60;
    }

    // Constructed with the fixture, so it exists before SetUp creates the camera, and each test
    // starts with a new one.
    World world;
    Camera* camera = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenPointForACameraLookingAlongZ) {
    camera->transform()->SetPosition({0, 0, -10});
    // The field of view is vertical, so half of it gives the height, and the width follows from
    // the screen's aspect.
    const float top = std::tan(30 * Mathf::Deg2Rad) * 10;  // half the height seen at 10 m
    const float right = top * 540.0f / 1170.0f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Screen x and y count pixels from the bottom left, with the centre at (270, 585); z is the
    // distance along the view direction, not a pixel value.
    const Case cases[] = {
        {{0, 0, 0}, {270, 585, 10}},
        {{0, top, 0}, {270, 1170, 10}},
        {{right, -top, 0}, {540, 0, 10}},
        {{-right / 2, 0, 0}, {135, 585, 10}},
        {{0, 0, 10}, {270, 585, 20}},
    };
    for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
}

TEST_F(CameraTest, TurnedCameraKeepsTheEngineAxes) {
    // Euler(0, 90, 0) looks along +X, so its right is -Z.
    camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // The camera was never moved from the origin, so this point is straight ahead at depth 10.
    ExpectNear(camera->WorldToScreenPoint({10, 0, 0}), {270, 585, 10});
    EXPECT_GT(camera->WorldToScreenPoint({10, 0, -1}).x, 270);
    EXPECT_GT(camera->WorldToScreenPoint({10, 1, 0}).y, 585);
    EXPECT_LT(camera->WorldToScreenPoint({-10, 0, 0}).z, 0);  // behind
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughThePoint) {
    camera->transform()->SetPositionAndRotation({3, 4, -8}, Quaternion::Euler(20, -30, 0));
    Vector3 target(1, 2, 5);
    Vector3 screen = camera->WorldToScreenPoint(target);
    Ray ray = camera->ScreenPointToRay(screen);
    Vector3 toTarget = target - ray.origin;
    // Projects the target onto the ray, which relies on a unit direction. The result equals the
    // target only if the ray passes through it.
    Vector3 closest = ray.GetPoint(Vector3::Dot(toTarget, ray.direction));
    ExpectNear(closest, target);
    // Here screen.z matters: it supplies the depth that picks one point on the ray.
    ExpectNear(camera->ScreenToWorldPoint(screen), target);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    // The other camera is still enabled but untagged, so it does not stand in.
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    camera->cullingMask = (1 << 0) | (1 << 20);
    EXPECT_TRUE(camera->Renders(0));
    EXPECT_TRUE(camera->Renders(20));
    EXPECT_FALSE(camera->Renders(5));
    // -1 sets all 32 bits, including the sign bit that layer 31 uses.
    camera->cullingMask = -1;
    EXPECT_TRUE(camera->Renders(31));
}

}  // namespace
