#include "platform/physics/wheel_collider.h"

#include "platform/physics/physics_fixture.h"

namespace {

// A 1,500 kg car on four wheels, facing +Z, on a wide flat ground.
class WheelColliderTest : public PhysicsTest {
protected:
    static constexpr float kRadius = 0.4f;
    static constexpr float kRideHeight = 0.55f;  // ground to body origin at the target compression

    void MakeCar(float forwardStiffness = 1, float spring = 35000, float sprungMass = 0) {
        Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        car = GameObject::Create("Car");
        car->transform()->SetPosition({0, kRideHeight, 0});
        body = Body(car, 1500);
        Box("Body", {0, kRideHeight + 0.1f, 0}, {1.8f, 0.5f, 4}, car->transform());
        const Vector3 mounts[4] = {{-0.9f, 0, 1.4f}, {0.9f, 0, 1.4f}, {-0.9f, 0, -1.4f}, {0.9f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* mount = GameObject::Create("Wheel" + std::to_string(i), car->transform());
            mount->transform()->SetLocalPosition(mounts[i]);
            mount->SetActive(false);
            WheelCollider* w = mount->AddComponent<WheelCollider>();
            w->radius = kRadius;
            w->forwardFriction.stiffness = forwardStiffness;
            w->suspensionSpring.spring = spring;
            if (sprungMass > 0) w->SetSprungMass(sprungMass);
            mount->SetActive(true);
            wheels[i] = w;
        }
    }
    float Speed() const { return Vector3::Dot(body->velocity(), car->transform()->forward()); }
    void Motor(float torque) {
        for (WheelCollider* w : wheels) w->motorTorque = torque;
    }
    float Compression(const WheelCollider* w) const {
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        float travel = Vector3::Dot(w->transform()->TransformPoint(w->center) - position, w->transform()->up());
        return w->suspensionDistance - travel;
    }

    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};
};

TEST_F(WheelColliderTest, RestsAtTheCompressionTheSpringPredicts) {
    struct Case {
        float spring;
        float sprungMass;  // 0: an equal share of the body
    };
    for (Case c : {Case{35000, 0}, Case{20000, 300}, Case{35000, 300}, Case{60000, 300}}) {
        MakeCar(1, c.spring, c.sprungMass);
        Steps(200);
        // Each wheel carries a quarter of the weight: m g / 4 = sprung g + k (x - target d).
        float carried = c.sprungMass > 0 ? c.sprungMass : 375;
        float expected = 0.5f * 0.3f + (375 - carried) * 9.81f / c.spring;
        // The mean over the four wheels and a second of steps: a rigid body on four
        // springs rocks a little from wheel to wheel, its weight does not.
        float compression = 0, load = 0;
        for (int step = 0; step < 50; ++step) {
            Steps(1);
            for (WheelCollider* w : wheels) {
                WheelHit hit;
                ASSERT_TRUE(w->GetGroundHit(hit));
                EXPECT_EQ(hit.collider->name(), "Ground");
                compression += Compression(w) / 200;
                load += hit.force / 200;
            }
        }
        EXPECT_NEAR(compression, expected, 0.003f) << "spring " << c.spring << " sprung " << c.sprungMass;
        EXPECT_NEAR(load, 1500 * 9.81f / 4, 40);
        EXPECT_LT(body->velocity().magnitude(), 0.05f);
        for (GameObject* root : world.RootObjects()) GameObject::DestroyImmediate(root);
    }
}

TEST_F(WheelColliderTest, AcceleratesUnderMotorTorqueAndLessOnLowGrip) {
    float speeds[2] = {};
    const float stiffness[2] = {1.25f, 0.25f};
    for (int i = 0; i < 2; ++i) {
        MakeCar(stiffness[i]);
        Steps(25);
        Motor(1500);
        Steps(50);
        speeds[i] = Speed();
        for (GameObject* root : world.RootObjects()) GameObject::DestroyImmediate(root);
    }
    // 1,500 N m on 0.4 m wheels is 3,750 N each: under the 1.25 grip, well over the 0.25.
    EXPECT_GT(speeds[0], 6);
    EXPECT_GT(speeds[1], 0.5f);
    EXPECT_LT(speeds[1], speeds[0] * 0.5f);
}

TEST_F(WheelColliderTest, TurnsTowardsAPositiveSteerAngle) {
    MakeCar();
    Steps(25);
    Motor(400);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
    Steps(150);
    Vector3 forward = car->transform()->forward();
    EXPECT_GT(forward.x, 0.3f) << "positive steer turns to the right (+X when facing +Z)";
    EXPECT_GT(car->transform()->position().x, 1);
}

TEST_F(WheelColliderTest, StopsUnderBrakeTorque) {
    MakeCar();
    Steps(25);
    Motor(1000);
    Steps(75);
    ASSERT_GT(Speed(), 5);
    Motor(0);
    for (WheelCollider* w : wheels) w->brakeTorque = 3000;
    Steps(150);
    EXPECT_LT(std::fabs(Speed()), 0.05f);
    for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), 0, 1);
}

TEST_F(WheelColliderTest, RpmFollowsWheelSpeed) {
    MakeCar();
    Steps(25);
    body->SetVelocity(car->transform()->forward() * 5);
    Steps(50);
    float speed = Speed();
    ASSERT_GT(speed, 3);
    for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), speed / kRadius * 60 / (2 * Mathf::PI), 3);
    // Airborne, the wheel keeps turning and slows only by its damping.
    car->transform()->SetPosition({0, 20, 0});
    body->SetVelocity(Vector3::zero);
    float before = wheels[0]->rpm();
    Steps(1);
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_LT(wheels[0]->rpm(), before);
    EXPECT_GT(wheels[0]->rpm(), before * 0.99f);
}

// A parked car sleeps once its springs have settled; a driven wheel wakes it, and so does
// the ground going from under it.
TEST_F(WheelColliderTest, ParkedCarSleepsAndWakes) {
    MakeCar();
    Steps(400);
    ASSERT_TRUE(body->IsSleeping());
    Motor(1500);
    Steps(50);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(Speed(), 3);

    Motor(0);
    for (WheelCollider* w : wheels) w->brakeTorque = 3000;
    Steps(400);
    ASSERT_TRUE(body->IsSleeping());
    float height = car->transform()->position().y;
    GameObject::DestroyImmediate(GameObject::Find("Ground"));
    Steps(25);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(car->transform()->position().y, height - 0.5f);
    for (WheelCollider* w : wheels) EXPECT_FALSE(w->isGrounded());
}

// A car that keeps its wheels awake never sleeps, however still it stands.
TEST_F(WheelColliderTest, NeverSleepKeepsAParkedCarAwake) {
    MakeCar();
    body->neverSleep = true;
    Steps(400);
    EXPECT_FALSE(body->IsSleeping());
}

}  // namespace
