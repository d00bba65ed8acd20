/*
 * Tests turning an overturned car back onto its wheels, by direct call, by button and by trigger
 * zones that act after a delay. The fixture puts the car on its roof, and each test then moves it
 * by setting its transform and advances the world in fixed steps. Zones react to the tagged
 * collider below the car, while the pose is checked on the car's root. The grounded flag and the
 * level are static, so tests set them before relying on them.
 */
#include "vehicle/restore_car.h"

#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "vehicle/player_controller.h"
#include "vehicle/trigger_reset_car_finish.h"
#include "vehicle/trigger_restore_car.h"

namespace {

constexpr float kStep = 0.02f;

// The player's car (a kinematic root with a body collider tagged "Player" below it) lying on its
// roof, the race screen's restore button with its animations, and room for restore zones.
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        AnimationClip::ClearCache();
        Log::Clear();

        car = GameObject::Create("Car");
        Rigidbody* rb = car->AddComponent<Rigidbody>();
        // Kinematic, so gravity does not move the car between steps and positions can be compared
        // exactly.
        rb->isKinematic = true;
        GameObject* shell = GameObject::Create("Shell", car->transform());
        shell->tag = "Player";
        shell->AddComponent<BoxCollider>()->size = Vector3(4, 1.5f, 2);
        PlaceCar(Vector3(20, 1, 0.5f));

        GameObject* buttonObject = GameObject::Create("RestoreButton");
        button = buttonObject->AddComponent<Button>();
        animation = buttonObject->AddComponent<Animation>();
        restore = buttonObject->AddComponent<RestoreCar>();
        restore->car = car;
        restore->restoreCarToWheels = button;
        // Starts false so that a later true can be credited to Restore.
        PlayerController::isGrounded = false;
        Step();
    }

    void PlaceCar(Vector3 position) {
        car->transform()->SetLocalPosition(position);
        car->transform()->SetLocalRotation(Quaternion::Euler(180, 30, 0));  // on its roof
    }
    // The box is 2 wide along x, so a zone at x 30 spans 29 to 31. The overturned car reaches
    // about 2.2 either side of its centre, which leaves it clear of the zone at x 20 or 40 and
    // inside it at 30.
    GameObject* Zone(Vector3 position) {
        GameObject* zone = GameObject::Create("Zone");
        zone->transform()->SetPosition(position);
        auto* box = zone->AddComponent<BoxCollider>();
        box->size = Vector3(2, 4, 4);
        box->isTrigger = true;
        return zone;
    }
    void Step() { world.Frame(kStep); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest step: 1.9 s is 95 steps, even if the float division
        // lands just below 95.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) Step();
    }
    // Checks heading as well as tilt: a yaw of -270 equals 90, so a car on its wheels but facing
    // another way fails.
    bool Upright() const {
        return Quaternion::Angle(car->transform()->localRotation(), Quaternion::Euler(0, -270, 0)) < 0.01f;
    }

    World world;
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
    Button* button = nullptr;
    Animation* animation = nullptr;
    RestoreCar* restore = nullptr;
};

// Levels 4, 9, 19, 28 and 36 shift x back by 5, from 20 to 15, while 1, 10 and 37 leave it. The
// pose and the grounded flag are set again for each level, so no case passes on the result of the
// one before.
TEST_F(RestoreTest, RestoreTurnsTheCarUprightAndMovesItBackOnlyOnSomeLevels) {
    const struct {
        int level;
        float x;
    } cases[] = {{1, 20}, {4, 15}, {9, 15}, {10, 20}, {19, 15}, {28, 15}, {36, 15}, {37, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GlobalVariables::levelOfGame = c.level;
        PlaceCar(Vector3(20, 1, 0.5f));
        PlayerController::isGrounded = false;
        restore->Restore();
        EXPECT_TRUE(Upright());
        EXPECT_EQ(car->transform()->localPosition(), Vector3(c.x, 1, 0.5f));
        EXPECT_TRUE(PlayerController::isGrounded);
        EXPECT_TRUE(animation->IsPlaying("RestoreCarDefault"));
    }
    EXPECT_EQ(Log::ErrorCount(), 0);  // the clips load from the content folder
}

TEST_F(RestoreTest, ClickingTheButtonRestores) {
    GlobalVariables::levelOfGame = 9;
    button->Click();
    EXPECT_TRUE(Upright());
    EXPECT_FLOAT_EQ(car->transform()->localPosition().x, 15);
}

// With no car, Restore logs an error and leaves the grounded flag as it was.
TEST_F(RestoreTest, WithoutACarNothingHappens) {
    restore->car = nullptr;
    restore->Restore();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "RestoreCar-Restore-car is null"));
    EXPECT_FALSE(PlayerController::isGrounded);
}

TEST_F(RestoreTest, RestoreZonePressesTheButtonTwoSecondsAfterTheFirstEntryOnly) {
    GlobalVariables::levelOfGame = 4;
    GameObject* zone = Zone(Vector3(30, 1, 0));
    auto* trigger = zone->AddComponent<TriggerRestoreCar>();
    Step();
    EXPECT_EQ(trigger->restoreCar, restore);

    PlaceCar(Vector3(30, 1, 0.5f));
    Step();
    EXPECT_FALSE(trigger->active);
    // The entry step plus 95 more make 1.92 s, just short of the delay; the next ten steps reach
    // 2.12 s and pass it. Level 4 then moves x from 30 to 25.
    Seconds(1.9f);
    EXPECT_FALSE(Upright());
    Seconds(0.2f);
    EXPECT_TRUE(Upright());
    EXPECT_FLOAT_EQ(car->transform()->localPosition().x, 25);

    PlaceCar(Vector3(40, 1, 0.5f));  // out again
    Step();
    PlaceCar(Vector3(30, 1, 0.5f));  // and back in
    // Three seconds outlast the delay, so a car still on its roof proves that the second entry
    // started nothing.
    Seconds(3);
    EXPECT_FALSE(Upright());
}

TEST_F(RestoreTest, FinishZoneStraightensTheEnteringCarOntoTheTrackLine) {
    GameObject* zone = Zone(Vector3(30, 1, 0));
    auto* trigger = zone->AddComponent<TriggerResetCarFinish>();
    Step();

    PlaceCar(Vector3(30, 1.2f, 0.5f));
    Step();
    // The collider that enters is the child shell, yet the trigger must hold the root, since that
    // is the object to be turned.
    EXPECT_EQ(trigger->car.get(), car);
    Seconds(1.9f);
    EXPECT_FALSE(Upright());
    Seconds(0.2f);
    EXPECT_TRUE(Upright());
    // Only z changes, from 0.5 to 0. The height of 1.2 differs from the zone's 1, which shows that
    // the car keeps its own.
    EXPECT_EQ(car->transform()->localPosition(), Vector3(30, 1.2f, 0));

    PlaceCar(Vector3(40, 1, 0.5f));
    Step();
    PlaceCar(Vector3(30, 1, 0.5f));
    Seconds(3);
    EXPECT_FALSE(Upright());
}

TEST_F(RestoreTest, ZonesIgnoreOtherBodies) {
    // The tag sits on the child that carries the collider, so changing it there is what makes the
    // car a stranger to the zone.
    car->transform()->GetChild(0)->gameObject()->tag = "Bot";
    GameObject* zone = Zone(Vector3(30, 1, 0));
    auto* trigger = zone->AddComponent<TriggerRestoreCar>();
    Step();
    PlaceCar(Vector3(30, 1, 0.5f));
    Seconds(3);
    EXPECT_TRUE(trigger->active);
    EXPECT_FALSE(Upright());
}

}  // namespace
