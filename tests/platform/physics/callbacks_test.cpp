/*
 * Moves boxes in and out of each other and compares the exact list of trigger and collision
 * callbacks that the physics steps produce. Recorders attached to chosen objects write into one
 * shared log, so the order of calls between objects is tested along with the calls themselves. A
 * test sets positions, runs Steps, and empties the log with Take before the next move. Most bodies
 * are kinematic, which keeps them where they are put; the falling crate tests use dynamic ones.
 */
#include "platform/physics/physics_fixture.h"

namespace {

class CallbacksTest : public PhysicsTest {
protected:
    // An object without a recorder leaves no lines, so the choice of recorded objects decides what
    // a test has to list. The log belongs to the fixture and is borrowed by the component.
    CallbackRecorder* Record(GameObject* go) {
        auto* r = go->AddComponent<CallbackRecorder>();
        r->log = &log;
        return r;
    }
    // A kinematic box moved to x at each step.
    Rigidbody* Mover(const std::string& name, float x) {
        GameObject* go = Box(name, {x, 0, 0}, {1, 1, 1});
        Rigidbody* rb = Body(go);
        rb->isKinematic = true;
        return rb;
    }
    // Hands over the lines gathered since the last call and leaves the log empty, so each check
    // sees just the steps before it.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(CallbacksTest, TriggerEntersStaysOncePerStepAndExits) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    Record(zone);
    Rigidbody* mover = Mover("Car", -5);
    Record(mover->gameObject());
    Steps(1);
    EXPECT_EQ(Take(), Lines{});

    // The zone reaches from -1 to 1, so the unit box at x = -5 was clear of it and now sits in its
    // middle.
    mover->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Zone.TriggerEnter:Car", "Car.TriggerEnter:Zone"}));
    // A frame of three fixed steps: three stays.
    world.Frame(3 * Time::fixedDeltaTime);
    EXPECT_EQ(Take(), (Lines{"Zone.TriggerStay:Car", "Car.TriggerStay:Zone", "Zone.TriggerStay:Car", "Car.TriggerStay:Zone",
                             "Zone.TriggerStay:Car", "Car.TriggerStay:Zone"}));
    mover->transform()->SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Zone.TriggerExit:Car", "Car.TriggerExit:Zone"}));
    Steps(1);
    EXPECT_EQ(Take(), Lines{});
}

// A zone turned 45 degrees is a diamond seen from above: inside its bounds but past
// its slanted faces is not inside it, and its corners reach further than its faces.
TEST_F(CallbacksTest, TurnedTriggerBoxOverlapsByItsTrueShape) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    zone->GetComponent<Collider>()->isTrigger = true;
    Record(zone);
    Rigidbody* mover = Mover("Car", -5);
    struct Case {
        Vector3 position;
        bool inside;
    };
    // The turned zone's corners lie 1.41 from its centre, and its faces are where |x| + |z| =
    // 1.41. The car reaches 0.5 each way. At x = 1.7 its near side is at 1.2, inside the corner;
    // at 1.95 it is at 1.45, outside. At (1, 1) its near corner is (0.5, 0.5), sum 1.0, inside; at
    // (1.25, 1.25) it is (0.75, 0.75), sum 1.5, outside the face though within the bounds.
    const Case cases[] = {
        {{1.7f, 0, 0}, true},       // the zone's corner pokes into the car
        {{1.0f, 0, 1.0f}, true},    // the car's corner crosses a slanted face
        {{1.25f, 0, 1.25f}, false}, // within the zone's bounds, clear of its face
        {{1.95f, 0, 0}, false},     // just past the corner
    };
    for (const Case& c : cases) {
        // Back outside first, with any exit thrown away by Take. Without this, two touching cases
        // in a row would give a Stay instead of an Enter.
        mover->transform()->SetPosition({-5, 0, 0});
        Steps(1);
        Take();
        mover->transform()->SetPosition(c.position);
        Steps(1);
        EXPECT_EQ(Take(), c.inside ? Lines{"Zone.TriggerEnter:Car"} : Lines{}) << c.position.x << ", " << c.position.z;
    }
}

// The zone names the child collider that touched it, while the body is called once per child and
// hears "Zone" both times.
TEST_F(CallbacksTest, EachColliderOfACompoundBodyEntersAndTheBodyHearsEach) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    Record(zone);
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({-10, 0, 0});
    Rigidbody* rb = Body(car);
    rb->isKinematic = true;
    Record(car);
    // Box takes world positions, so with the car at -10 the children sit 1 ahead of and 1 behind
    // its centre. With the car at 1.9 the front box spans 2.4 to 3.4, past the zone's edge at 2,
    // and the rear one spans 0.4 to 1.4.
    Box("Front", {-9, 0, 0}, {1, 1, 1}, car->transform());
    Box("Rear", {-11, 0, 0}, {1, 1, 1}, car->transform());
    Steps(1);
    car->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Zone.TriggerEnter:Front", "Car.TriggerEnter:Zone", "Zone.TriggerEnter:Rear", "Car.TriggerEnter:Zone"}));
    car->transform()->SetPosition({1.9f, 0, 0});  // the rear one stays inside
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Zone.TriggerStay:Rear", "Car.TriggerStay:Zone", "Zone.TriggerExit:Front", "Car.TriggerExit:Zone"}));
}

// Game code that switches off a pickup from its own trigger gets no matching exit, so it must not
// count on enters and exits balancing. The second step shows that none comes late either.
TEST_F(CallbacksTest, SwitchingOffAColliderInsideSendsNoExit) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    Record(zone);
    Rigidbody* mover = Mover("Coin", 0);
    Steps(1);
    EXPECT_EQ(Take(), Lines{"Zone.TriggerEnter:Coin"});
    mover->gameObject()->SetActive(false);
    Steps(2);
    EXPECT_EQ(Take(), Lines{});
}

// Two colliders without a body never form a pair, so the wall stays silent although it fills the
// zone. Once the layers may meet again, the part gets a normal Enter even though it has been
// inside from the start.
TEST_F(CallbacksTest, TriggersNeedABodyAndHonourTheLayerMatrix) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->isTrigger = true;
    Record(zone);
    Box("Wall", {0, 0, 0}, {1, 1, 1});  // static: no pair
    Rigidbody* mover = Mover("Part", 0);
    mover->gameObject()->layer = 15;
    Physics::IgnoreLayerCollision(15, 0);
    Steps(2);
    EXPECT_EQ(Take(), Lines{});
    Physics::IgnoreLayerCollision(15, 0, false);
    Steps(1);
    EXPECT_EQ(Take(), Lines{"Zone.TriggerEnter:Part"});
}

TEST_F(CallbacksTest, FallingBodyCollidesOnceThenStays) {
    GameObject* ground = Box("Ground", {0, 0, 0}, {20, 1, 20});
    Record(ground);
    GameObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Body(crate);
    CallbackRecorder* crateLog = Record(crate);
    Steps(60);
    Lines lines = Take();
    // Four lines are one Enter and at least one Stay for each side. The loop below then rules out
    // a bounce, which would show as an Exit or a second Enter.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Ground.CollisionEnter:Crate");
    EXPECT_EQ(lines[1], "Crate.CollisionEnter:Ground");
    for (size_t i = 2; i < lines.size(); ++i) EXPECT_NE(lines[i].find("CollisionStay"), std::string::npos) << lines[i];
    // The crate's underside starts at 1.5 and the ground's top is at 0.5, so it falls 1 m and
    // lands at about 4.4 m/s. The crate's view of the hit has the normal pointing up at it and the
    // contact on the ground's top.
    const Collision& hit = crateLog->lastCollision;
    EXPECT_GT(hit.relativeVelocity.y, 3);  // the ground rises towards the falling crate
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.5f, 0.1f);

    // Moving a body away by hand still ends the contact: the next step reports the exit to both
    // sides.
    crate->transform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Ground.CollisionExit:Crate", "Crate.CollisionExit:Ground"}));
}

// Several pairs in one step: the calls go out in the order the colliders were made, the triggers'
// before the collisions', and a kind's exits after its enters and stays.
TEST_F(CallbacksTest, ManyPairsCallInOrderTriggersFirstExitsAfterStays) {
    for (auto [name, x] : {std::pair{"Near", 0.0f}, std::pair{"Far", 3.0f}})
        Box(name, {x, 0, 0}, {2, 2, 2})->GetComponent<Collider>()->isTrigger = true;
    // Near spans -1 to 1 and Far 2 to 4. Small is inside Near alone, while Long, from 0 to 3,
    // reaches into both.
    Rigidbody* small = Mover("Small", 0);
    GameObject* longOne = Box("Long", {1.5f, 0, 0}, {3, 1, 1});  // into both zones
    Body(longOne)->isKinematic = true;
    Box("Ground", {0, -10, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, -9, 0}, {1, 1, 1});
    Body(crate);
    // The zones and the ground have no recorder, so each touching pair gives one line instead of
    // two.
    for (GameObject* go : {small->gameObject(), longOne, crate}) Record(go);
    // The crate starts exactly on the ground's top, at -9.5. These steps let it settle and get the
    // Enter calls out of the way.
    Steps(20);
    Take();

    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Small.TriggerStay:Near", "Long.TriggerStay:Near", "Long.TriggerStay:Far", "Crate.CollisionStay:Ground"}));
    longOne->transform()->SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Small.TriggerStay:Near", "Long.TriggerExit:Near", "Long.TriggerExit:Far", "Crate.CollisionStay:Ground"}));
    longOne->transform()->SetPosition({1.5f, 0, 0});
    small->transform()->SetPosition({-10, 0, 0});
    Steps(1);
    // Small's pair with Near was made before Long's, yet its exit comes last of the triggers:
    // enters and stays go out in full before any exit does.
    EXPECT_EQ(Take(), (Lines{"Long.TriggerEnter:Near", "Long.TriggerEnter:Far", "Small.TriggerExit:Near", "Crate.CollisionStay:Ground"}));
    crate->transform()->SetPosition({0, -5, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Long.TriggerStay:Near", "Long.TriggerStay:Far", "Crate.CollisionExit:Ground"}));
}

}  // namespace
