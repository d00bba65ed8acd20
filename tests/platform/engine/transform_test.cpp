/*
 * Checks the transform hierarchy: how world poses derive from local ones through the parents, what
 * changing a parent keeps, and how objects are found by path. Each test builds a small tree in a
 * fresh World and compares poses within a tolerance, since rotations bring rounding. World values
 * can also be set directly, in which case the local ones are worked back through the parent.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation: q and -q are equal rotations.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // tolerance of 1e-4 accepts rotations up to about 1.6 degrees apart.
    EXPECT_NEAR(std::abs(Quaternion::Dot(a, b)), 1.0f, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    World world;
};

TEST_F(TransformTest, ChildWorldPoseFollowsParentRotationAndScale) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("Child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // +X turned 90 degrees about Y is -Z, doubled by the scale.
    ExpectNear(child->position(), {10, 0, -2});
    ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 90, 0));
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // The inverse undoes the three parts in reverse: subtracting the position gives (0, 0, -2),
    // turning back gives (2, 0, 0), and halving gives (1, 0, 0).
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0});
}

TEST_F(TransformTest, SettingWorldValuesRoundTripsThroughTheParent) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalRotation(Quaternion::Euler(30, 45, 10));
    // Unequal scales matter here: with a uniform scale, swapping the order of scaling and rotating
    // would give the same point and go unnoticed.
    parent->SetLocalScale({1, 3, 0.5f});
    Transform* child = GameObject::Create("Child", parent)->transform();
    child->SetPosition({-4, 5, 6});
    child->SetRotation(Quaternion::Euler(0, 0, 60));
    // Checked after the rotation was set, so it also shows that turning the child leaves its world
    // position alone.
    ExpectNear(child->position(), {-4, 5, 6});
    ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 0, 60));
    ExpectNear(parent->TransformPoint(child->localPosition()), {-4, 5, 6});
}

TEST_F(TransformTest, MovingTheParentMovesTheCachedChild) {
    Transform* parent = GameObject::Create("Parent")->transform();
    Transform* child = GameObject::Create("Child", parent)->transform();
    child->SetLocalPosition({0, 1, 0});
    // This read comes before the parent moves, so a world position cached by it would be stale at
    // the next read unless the move invalidates it.
    ExpectNear(child->position(), {0, 1, 0});
    // Cleared by hand so that the later check can only pass through the parent's move; the child's
    // own local values are not touched again.
    child->hasChanged = false;
    parent->SetLocalPosition({5, 0, 0});
    ExpectNear(child->position(), {5, 1, 0});
    EXPECT_TRUE(child->hasChanged);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetLocalPosition({3, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    Transform* a = GameObject::Create("A")->transform();
    a->SetLocalPosition({1, 1, 1});
    // To stay at (1, 1, 1), the local position becomes (0.5, 1, 0.5): the offset (-2, 1, 1) turned
    // back 90 degrees about Z is (1, 2, 1), then halved. The local scale becomes 0.5 to cancel the
    // parent's 2.
    a->SetParent(parent);
    ExpectNear(a->position(), {1, 1, 1});
    ExpectSameRotation(a->rotation(), Quaternion::identity);
    ExpectNear(a->lossyScale(), {1, 1, 1});
    EXPECT_EQ(a->parent(), parent);

    Transform* b = GameObject::Create("B")->transform();
    b->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world pose changes: (1, 0, 0) doubles to (2, 0, 0),
    // turns to (0, 2, 0) and moves by 3 to (3, 2, 0).
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 0, 0});
    ExpectNear(b->position(), {3, 2, 0});

    a->SetParent(nullptr);
    ExpectNear(a->position(), {1, 1, 1});
    // Detached, the object is a root again, so its bare name is a full path.
    EXPECT_EQ(world.FindPath("A"), a->gameObject());
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B", a)->transform();
    // B is already below A, so this would make each the other's ancestor. The call must leave both
    // parent links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
    Transform* car = GameObject::Create("Car")->transform();
    Transform* body = GameObject::Create("Body", car)->transform();
    Transform* hood = GameObject::Create("Hood", body)->transform();
    Transform* wheel = GameObject::Create("Wheel", car)->transform();
    EXPECT_EQ(car->Find("Body/Hood"), hood);
    EXPECT_EQ(car->Find("Wheel"), wheel);
    EXPECT_EQ(car->Find("Hood"), nullptr);  // paths are of direct children
    EXPECT_EQ(car->Find("Body/Nope"), nullptr);

    EXPECT_EQ(body->GetSiblingIndex(), 0);
    EXPECT_EQ(wheel->GetSiblingIndex(), 1);
    wheel->SetAsFirstSibling();
    EXPECT_EQ(car->GetChild(0), wheel);
    EXPECT_EQ(car->GetChild(1), body);
    // Moving body back to the front pushes wheel to index 1. An index past the end, as in
    // GetChild(5), gives null.
    body->SetSiblingIndex(0);
    EXPECT_EQ(car->GetChild(0), body);
    EXPECT_EQ(car->GetChild(5), nullptr);
    EXPECT_EQ(hood->gameObject()->Path(), "Car/Body/Hood");
    EXPECT_EQ(hood->root(), car);
}

TEST_F(TransformTest, WorldFindPathIncludesInactiveObjectsButGameObjectFindDoesNot) {
    GameObject* menu = GameObject::Create("Menu");
    GameObject* buttons = GameObject::Create("Buttons", menu->transform());
    GameObject* play = GameObject::Create("Play", buttons->transform());
    EXPECT_EQ(world.FindPath("Menu/Buttons/Play"), play);
    EXPECT_EQ(GameObject::Find("Menu/Buttons/Play"), play);
    EXPECT_EQ(GameObject::Find("Play"), play);

    // Only the middle object is switched off, yet Play below it also drops out of
    // GameObject::Find, while its active root Menu is still found.
    buttons->SetActive(false);
    EXPECT_EQ(world.FindPath("Menu/Buttons/Play"), play);
    // A leading slash is accepted and changes nothing, as paths here start at a root anyway.
    // GameObject::Find differs: a bare name such as "Play" matches an object deeper in the tree.
    EXPECT_EQ(world.FindPath("/Menu/Buttons"), buttons);
    EXPECT_EQ(GameObject::Find("Menu/Buttons/Play"), nullptr);
    EXPECT_EQ(GameObject::Find("Play"), nullptr);
    EXPECT_EQ(GameObject::Find("Menu"), menu);
    EXPECT_EQ(world.FindPath("Menu/Nope"), nullptr);
    EXPECT_EQ(world.FindPath("Buttons"), nullptr);  // not a root
}

}  // namespace
