/*
 * Checks when an impact breaks a part off the car, which parts may still go, and how a reset puts
 * them back. An impact is staged by setting the car's velocity step by step, because the destroyer
 * judges by how much the squared speed drops from one step to the next. Broken parts leave
 * itemIndex while itemIndexSave keeps the full list, so the tests count breaks by comparing the
 * two. Wheels come last and need FinishActivate first.
 */
#include "vehicle/body_destroyer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "vehicle/damageable_item.h"

namespace {

// A car with a body of five breakable parts and four wheel mounts, its speed set by hand each step.
class BodyDestroyerTest : public ::testing::Test {
protected:
    BodyDestroyerTest() {
        Log::SetEcho(false);
        GlobalVariables::levelOfGame = 2;  // every qualifying impact breaks something
        GameObject* vehicle = GameObject::Create("Vehicle");
        car = vehicle->AddComponent<Rigidbody>();
        GameObject* bodyObject = GameObject::Create("Body", vehicle->transform());
        // Created before the parts, because Part() hangs them under this object.
        body = bodyObject->AddComponent<BodyDestroyer>();
        // The hood alone is not kinematic, since its hinge holds it; the other four stay fixed to
        // the body until they break.
        body->capot = Part("Hood", {0, 1, 1.5f}, false);
        body->capot->gameObject()->AddComponent<HingeJoint>();
        body->bamper = Part("Bumper", {0, 0.4f, 2.4f}, true);
        body->radiator = Part("Radiator", {0, 0.7f, 2.2f}, true);
        body->lightL = Part("LightL", {-0.7f, 0.8f, 2.3f}, true);
        body->lightR = Part("LightR", {0.7f, 0.8f, 2.3f}, true);
        for (int i = 0; i < 4; ++i) {
            mounts[i] = GameObject::Create("Mount" + std::to_string(i), vehicle->transform());
            GameObject* tyre = GameObject::Create("Tyre", mounts[i]->transform());
            tyre->AddComponent<MeshRenderer>()->mesh = MeshFactory::Cylinder(0.5f, 0.4f, 8, MeshFactory::Axis::X);
        }
        // Comes after the parts and the hinge are in place: Init lists the parts it finds and ties
        // the hood's hinge to the car.
        body->Init(mounts, car, true);
    }
    // The body of a destructor runs before the members are destroyed, so the world still exists
    // during this reset.
    ~BodyDestroyerTest() override { Statics::ResetAll(); }

    Rigidbody* Part(const std::string& name, Vector3 at, bool kinematic) {
        GameObject* go = GameObject::Create(name, body->transform());
        go->transform()->SetLocalPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        // The damaged position lies 0.1 below the start, so the reset test can tell a restored
        // part from a damaged one.
        go->AddComponent<DamageableItem>()->damageableStatePosition01 = at + Vector3(0, -0.1f, 0);
        return rb;
    }
    // One physics step at this squared speed.
    void Step(float squaredSpeed) {
        // The root makes the squared speed come out as the number given, so the argument must not
        // be negative. The lowest used here is 100 - 6 * 6 = 64.
        car->SetVelocity({std::sqrt(squaredSpeed), 0, 0});
        world.Frame(Time::fixedDeltaTime);
    }
    // Steady driving long enough for the cooldown and the history to clear, then a stop that
    // takes `drop` off the squared speed on each of `steps` steps.
    void Impact(float drop, int steps = 3) {
        // The even speed also adds drops of zero to the history, so an impact shorter than three
        // steps has zeros in its mean.
        for (int i = 0; i < 120; ++i) Step(100);
        // A drop of 6 over three steps gives 94, 88 and 82.
        for (int i = 1; i <= steps; ++i) Step(100 - drop * i);
    }
    int Broken() const { return static_cast<int>(body->itemIndexSave.size() - body->itemIndex.size()); }
    std::vector<int> Left() const {
        // Sorted in a copy, so the comparison does not depend on the list's order and the
        // destroyer's own list is left alone.
        std::vector<int> left = body->itemIndex;
        std::sort(left.begin(), left.end());
        return left;
    }

    World world;
    Rigidbody* car = nullptr;
    BodyDestroyer* body = nullptr;
    // The order counts: the wheel test expects the tyre under mounts[1] to go.
    std::array<GameObject*, 4> mounts{};
};

TEST_F(BodyDestroyerTest, InitListsEveryPresentPartOnThePlayersLayer) {
    EXPECT_TRUE(body->init);
    EXPECT_TRUE(body->activate);
    EXPECT_EQ(Left(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(body->layerIndexDafault, 20);
    EXPECT_EQ(body->capot->GetComponent<HingeJoint>()->connectedBody, car);
}

TEST_F(BodyDestroyerTest, BodyWithoutPartsIsNeverArmed) {
    BodyDestroyer* bare = GameObject::Create("Bare")->AddComponent<BodyDestroyer>();
    // The wheel mounts alone do not arm it. The last argument is false here, which gives layer 21
    // instead of the player's 20.
    bare->Init(mounts, car, false);
    EXPECT_FALSE(bare->init);
    EXPECT_FALSE(bare->activate);
    EXPECT_EQ(bare->layerIndexDafault, 21);
}

struct Deceleration {
    float dropPerStep;
    int steps;
    int broken;
};

// Joins the car fixture with the parameter, so each row of the table runs as its own test with a
// freshly built car.
class BodyDestroyerDeceleration : public BodyDestroyerTest, public ::testing::WithParamInterface<Deceleration> {};

TEST_P(BodyDestroyerDeceleration, BreaksOnlyWhenTheMeanOfThreeDropsPassesFive) {
    Impact(GetParam().dropPerStep, GetParam().steps);
    EXPECT_EQ(Broken(), GetParam().broken);
}

INSTANTIATE_TEST_SUITE_P(Drops, BodyDestroyerDeceleration,
                         ::testing::Values(Deceleration{6, 3, 1},    // mean 6
                                           Deceleration{4, 3, 0},    // mean 4
                                           Deceleration{6, 2, 0},    // mean of 0, 6, 6 is 4
                                           Deceleration{5, 3, 0},    // exactly 5 is not above it
                                           Deceleration{6, 6, 1}));  // the two-second cooldown holds

TEST_F(BodyDestroyerTest, StoppedAtTheFinishLineIgnoresImpacts) {
    body->StopActivate();
    // The same impact breaks a part while the destroyer is active, so the zero comes from the
    // stop.
    Impact(6);
    EXPECT_EQ(Broken(), 0);
}

TEST_F(BodyDestroyerTest, AfterAllFivePartsOnlyWheelsGoAndOnlyAfterTheFinish) {
    for (int i = 0; i < 5; ++i) Impact(6);
    EXPECT_TRUE(body->itemIndex.empty());
    // A sixth impact with the list already empty: wheels must hold until FinishActivate is called.
    Impact(6);
    EXPECT_EQ(body->wheelSave, nullptr);

    body->FinishActivate();
    Impact(6);
    // On level 2 it is always wheel 1 that comes off.
    ASSERT_NE(body->wheelSave, nullptr);
    // The tyre on the mount is only hidden; the wheel that comes off is a separate object, kept in
    // wheelSave.
    EXPECT_FALSE(mounts[1]->GetComponentInChildren<MeshRenderer>(true)->enabled());
    EXPECT_TRUE(mounts[0]->GetComponentInChildren<MeshRenderer>(true)->enabled());
    EXPECT_EQ(body->wheelSave->layer, 20);
    EXPECT_FLOAT_EQ(body->wheelSave->GetComponent<Rigidbody>()->mass, 100);
}

TEST_F(BodyDestroyerTest, ResetAfterTwoBreaksMakesAllFiveBreakableAgainOnce) {
    // Called first so that wheelsActivate is set and the reset has something to clear.
    body->FinishActivate();
    Impact(6);
    // The test does not say which two parts break, so the checks after the reset go over all five.
    Impact(6);
    ASSERT_EQ(Broken(), 2);
    body->ResetItems();
    // The checks come a frame later, so the restored state has to outlast the reset call itself.
    world.Frame(Time::fixedDeltaTime);

    EXPECT_EQ(Left(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(body->wheelsActivate);
    EXPECT_EQ(body->wheelSave, nullptr);
    for (GameObject* mount : mounts) EXPECT_TRUE(mount->GetComponentInChildren<MeshRenderer>(true)->enabled());
    HingeJoint* hinge = body->capot->GetComponent<HingeJoint>();
    // Both limits at 0 hold the hood shut.
    EXPECT_FLOAT_EQ(hinge->limits.min, 0);
    EXPECT_FLOAT_EQ(hinge->limits.max, 0);
    // These repeat the positions given in the constructor, in the order of the parts array below,
    // and must change with them.
    const Vector3 start[] = {{0, 0.4f, 2.4f}, {0, 0.7f, 2.2f}, {-0.7f, 0.8f, 2.3f}, {0.7f, 0.8f, 2.3f}};
    Rigidbody* parts[] = {body->bamper, body->radiator, body->lightL, body->lightR};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i]->transform()->parent(), body->transform());
        EXPECT_TRUE(parts[i]->isKinematic);
        EXPECT_EQ(parts[i]->gameObject()->layer, 20);
        EXPECT_EQ(parts[i]->transform()->localPosition(), start[i]);
    }

    // Each part breaks once more, then the list is spent again.
    for (int i = 0; i < 6; ++i) Impact(6);
    // Five impacts use up the list. The sixth finds it empty, and with wheelsActivate cleared it
    // has no wheel to take either.
    EXPECT_TRUE(body->itemIndex.empty());
}

TEST_F(BodyDestroyerTest, TheHoodFliesOpenWithinItsLimits) {
    // With the hood as the only entry, the impact can pick nothing else.
    body->itemIndex = {BodyDestroyer::Hood};
    Impact(6);
    HingeJoint* hinge = body->capot->GetComponent<HingeJoint>();
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_FLOAT_EQ(hinge->limits.min, -90);
    // The upper limit stays below 0, so a hood once broken open cannot fall fully shut again.
    EXPECT_FLOAT_EQ(hinge->limits.max, -3);
    EXPECT_FLOAT_EQ(hinge->limits.bounceMinVelocity, 0.2f);
}

}  // namespace
