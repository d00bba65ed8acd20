#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/curve.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"

// A world with a car and a main camera carrying the rig R, started, on frames of
// 1/64 s so that timers add up exactly. Every curve is the identity on 0..1.
template <class R>
class RigFixture {
public:
    static constexpr float kDt = 1.0f / 64;

    RigFixture() {
        Log::SetEcho(false);
        car = GameObject::Create("Car");
        car->transform()->SetPosition({100, 0, 0});
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        rig = go->AddComponent<R>();
        rig->target = car;
        Curve identity = Curve::Linear(0, 0, 1, 1);
        rig->softMove = rig->softMove1 = rig->softMove2 = identity;
        if constexpr (requires { rig->softMove3; }) rig->softMove3 = rig->softMove4 = identity;
        Frame();
    }
    ~RigFixture() { Statics::ResetAll(); }

    void Frame() { world.Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

    World world;
    GameObject* car = nullptr;
    Camera* camera = nullptr;
    R* rig = nullptr;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
