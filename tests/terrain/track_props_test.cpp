// The small components that shape a level: the mud switch under the tyres, floating logs, the
// falling table, merged meshes, the mud surface's normals, the crowd and its clothes, random trees,
// the level sign, the passing plane, the marker ahead of the car and the spinning props.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "terrain/buoyancy_log.h"
#include "terrain/deep_activated.h"
#include "terrain/level_counter_rubbish.h"
#include "terrain/level_table_collider.h"
#include "terrain/mesh_combine.h"
#include "terrain/mud_recalculate_normals.h"
#include "terrain/people_crowd_shuffle.h"
#include "terrain/plane_controller.h"
#include "terrain/rotate.h"
#include "terrain/rotate_object.h"
#include "terrain/set_random_people_material.h"
#include "terrain/target_logic.h"
#include "terrain/trees_variables.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/player_controller.h"

namespace {

// gtest builds a new fixture for every test, so each one starts with an empty world that steps
// physics, a silent and emptied log, a restarted clock and the same random seed. A test that
// changes a process-wide switch, as the spin test does with the headless flag, puts it back
// itself.
class TrackPropsTest : public ::testing::Test {
protected:
    TrackPropsTest() {
        // Ties physics to the world's frames. The buoyancy test reads a body's velocity after a
        // single World::Frame, which works because that frame also steps the bodies.
        world.AddSystem(&physics);
        Log::SetEcho(false);
        Log::Clear();
        Time::Reset();
        // The seed is fixed because the crowd, clothes and tree tests check how random results
        // spread. With the same draws on every run, those checks cannot pass one time and fail the
        // next.
        Random::InitState(7);
    }
    // A destructor's body runs before the members are destroyed, so the statics are reset while
    // the world and its physics still exist.
    ~TrackPropsTest() override { Statics::ResetAll(); }

    // Advances the world by whole frames. The small tolerance absorbs rounding in the summed time:
    // for one second at 0.02 a frame, t may end slightly under 1 after 50 additions, and without
    // the tolerance a 51st frame would run.
    void Run(float seconds, float frame = 1.0f / 50) {
        for (float t = 0; t < seconds - 1e-4f; t += frame) world.Frame(frame);
    }

    World world;
    // Must stay below world, because members are built in the order they are declared and this one
    // is constructed from world.
    PhysicsWorld physics{world};
};

// Calls the collision handlers directly, with no physics involved, and after every contact
// compares the surface's own flag with the one it passes on to the floor.
TEST_F(TrackPropsTest, MudSwitchFollowsTheTyresTouchingIt) {
    GameObject* floorObject = GameObject::Create("Floor");
    auto* floor = floorObject->AddComponent<LevelDeepSystem>();
    auto* deep = GameObject::Create("DeepSurface")->AddComponent<DeepActivated>();
    deep->levelDeepSystem = floor;
    GameObject* tyre = GameObject::Create("Tyre");
    tyre->tag = "Tire";
    GameObject* rock = GameObject::Create("Rock");
    // Fills in just the touching object. A null argument stands for a contact that has no body,
    // which the handler must ignore without reading a tag from it.
    auto touch = [](GameObject* other) {
        Collision c;
        c.gameObject = other;
        return c;
    };
    struct Step {
        const char* what;
        bool enter;
        GameObject* other;
        bool active;
    };
    // The rows form one sequence and cannot be reordered, since each starts from the state the
    // last one left. The tyre lands twice but a single exit switches the mud off, so the switch is
    // a plain on/off flag and not a count of contacts.
    const Step steps[] = {
        {"an untagged body lands", true, rock, false},
        {"a tyre lands", true, tyre, true},
        {"the untagged body leaves", false, rock, true},
        {"a second tyre contact", true, tyre, true},
        {"the tyre leaves", false, tyre, false},
        {"a contact without a body", true, nullptr, false},
    };
    for (const Step& s : steps) {
        if (s.enter) deep->OnCollisionEnter(touch(s.other));
        else deep->OnCollisionExit(touch(s.other));
        EXPECT_EQ(deep->activateSystem, s.active) << s.what;
        EXPECT_EQ(floor->activate, s.active) << s.what;
    }
    // Without a floor the surface still tracks its own state.
    deep->levelDeepSystem = nullptr;
    // The flag is false after the last row, so finding it true afterwards proves that this contact
    // set it with no floor to notify.
    deep->OnCollisionEnter(touch(tyre));
    EXPECT_TRUE(deep->activateSystem);
}

// Measures the lift through its effect: one physics step on a body at rest gives a velocity of
// force / mass × step, from which the force can be checked without reading it from the component.
TEST_F(TrackPropsTest, LogPointsBelowTheSurfacePushUpHarderTheDeeperTheySink) {
    struct Case {
        std::vector<float> depths;  // Y of each float point
        float force;                // total upward force expected
    };
    // The wet figures lie on 400 + 1600 × depth below -0.6, capped at a depth of 1. At -1.1 the
    // depth is 0.5, giving 400 + 800 = 1200; at -1.6 it is 1, giving 2000. Exactly at -0.6 the
    // lift is still 0, so it sets in with a jump. In the last row 1200 + 2000 + 0 = 3200.
    const Case cases[] = {
        {{-0.5f}, 0},
        {{-0.6f}, 0},                       // at the surface: nothing yet
        {{-1.1f}, 1200},                    // half way into the ramp
        {{-1.6f}, 2000},                    // a full unit under: the most
        {{-4.0f}, 2000},                    // deeper adds nothing more
        {{-1.1f, -1.6f, 0.2f}, 3200},       // points add up; the dry one gives nothing
    };
    for (const Case& c : cases) {
        GameObject* log = GameObject::Create("Log");
        auto* rb = log->AddComponent<Rigidbody>();
        // With gravity off, the velocity after the step comes from the float points alone.
        rb->useGravity = false;
        rb->mass = 100;
        log->AddComponent<BoxCollider>();
        auto* buoyancy = log->AddComponent<BuoyancyLog>();
        buoyancy->_rb = rb;
        std::vector<GameObject*> points;
        for (float y : c.depths) {
            // Points of their own, so the depth stays put while the log moves.
            GameObject* point = GameObject::Create("Point");
            point->transform()->SetPosition({0, y, 0});
            buoyancy->_transform.push_back(point->transform());
            points.push_back(point);
        }
        log->transform()->SetPosition({0, -1, 0});
        world.Frame(Time::fixedDeltaTime);
        // For the 1200 row the 100 kg log accelerates at 12 units/s², so its upward speed must be
        // 12 × fixedDeltaTime. That holds because the log is new in each case and starts at rest.
        EXPECT_NEAR(rb->velocity().y, c.force / rb->mass * Time::fixedDeltaTime, 1e-3f)
            << c.depths.size() << " points, the first at " << c.depths[0];
        // Every case puts its log at the same spot with a collider on it, so the old log has to go
        // before the next is made, or the two would overlap and push each other.
        GameObject::DestroyImmediate(log);
        for (GameObject* p : points) GameObject::DestroyImmediate(p);
    }
}

// Follows the table through three states: hanging without gravity, falling but still on its old
// layer, and finally moved to the fallen layer.
TEST_F(TrackPropsTest, TableFallsWhenHitAndLeavesTheCarsLayerHalfASecondLater) {
    GameObject* table = GameObject::Create("Table");
    table->layer = 0;
    auto* rb = table->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* box = table->AddComponent<BoxCollider>();
    auto* fall = table->AddComponent<LevelTableCollider>();
    fall->rb = rb;
    fall->bc = box;
    Run(1);
    EXPECT_FALSE(rb->useGravity) << "it hangs until hit";
    // An empty Collision is enough, so the fall does not depend on what struck the table.
    fall->OnCollisionEnter(Collision{});
    EXPECT_TRUE(rb->useGravity);
    // The two runs bracket the half second. After 0.4 s the layer must be unchanged, and after 0.4
    // + 0.2 = 0.6 s it must have switched.
    Run(0.4f);
    EXPECT_EQ(table->layer, 0) << "the cars still hit it just after the blow";
    Run(0.2f);
    EXPECT_EQ(table->layer, LevelTableCollider::FallenLayer);
}

// Ground and trees go through the same checks as two independent groups, so a level with ground
// but no trees must merge the first and leave the second alone.
TEST_F(TrackPropsTest, MeshCombineMergesEachListIntoItsResultAtTheOrigin) {
    struct Case {
        const char* what;
        bool active;
        int ground;
        int trees;
    };
    const Case cases[] = {
        {"ground and trees", true, 3, 2},
        {"no trees", true, 2, 0},
        {"switched off", false, 2, 2},
    };
    for (const Case& c : cases) {
        GameObject* root = GameObject::Create("Level");
        auto* combine = root->AddComponent<MeshCombine>();
        combine->active = c.active;
        // Makes one unit box at height 1 at the given X. The position is set in world space, and
        // the checks below rely on the merged mesh keeping it.
        auto source = [&](const std::string& name, float x) {
            GameObject* go = GameObject::Create(name, root->transform());
            go->transform()->SetPosition({x, 1, 0});
            auto* r = go->AddComponent<MeshRenderer>();
            r->mesh = MeshFactory::Box({1, 1, 1});
            return r;
        };
        // The result starts away from the origin on purpose: a move to zero then shows that the
        // merge ran, and a position still at (5, 5, 5) shows that it did not.
        auto result = [&](const std::string& name) {
            GameObject* go = GameObject::Create(name, root->transform());
            go->transform()->SetPosition({5, 5, 5});
            return go->AddComponent<MeshRenderer>();
        };
        // Pieces are added in rising X, ground at 0, 10, 20 and trees at 3, 13. The bounds check
        // depends on this order, as it takes the first source as the left end and the last as the
        // right end.
        for (int i = 0; i < c.ground; ++i) combine->groundMeshes.push_back(source("Ground" + std::to_string(i), 10.0f * i));
        for (int i = 0; i < c.trees; ++i) combine->treesMeshes.push_back(source("Tree" + std::to_string(i), 3.0f + 10.0f * i));
        combine->groundResult = result("GroundResult");
        combine->treesResult = result("TreesResult");
        combine->groundMaterial = std::make_shared<Material>();
        combine->treesMaterial = std::make_shared<Material>();
        // One frame is enough for the merge. Lists, results and materials are assigned after the
        // component is added, so the merge has to wait until the frame to see them.
        world.Frame(1.0f / 60);

        // Merging is expected to append vertices without welding any, so three boxes must give
        // exactly three times this count.
        const int boxVertices = MeshFactory::Box({1, 1, 1})->vertexCount();
        struct Group {
            // A reference, so the group looks at the component's own list. The result and the
            // material are copied handles to the same objects.
            std::vector<MeshRenderer*>& sources;
            MeshRenderer* result;
            std::shared_ptr<Material> material;
        };
        for (Group g : {Group{combine->groundMeshes, combine->groundResult, combine->groundMaterial},
                        Group{combine->treesMeshes, combine->treesResult, combine->treesMaterial}}) {
            const std::string name = c.what + std::string(": ") + g.result->gameObject()->name;
            // An inactive component and an empty list share one outcome: no mesh is made, the
            // result is not moved, and the sources stay visible. Hiding sources without a merged
            // mesh would make the scenery vanish.
            if (!c.active || g.sources.empty()) {
                EXPECT_FALSE(g.result->mesh) << name << " is left untouched";
                EXPECT_EQ(g.result->transform()->position(), Vector3(5, 5, 5)) << name;
                for (MeshRenderer* s : g.sources) EXPECT_TRUE(s->enabled()) << name;
                continue;
            }
            ASSERT_TRUE(g.result->mesh) << name;
            EXPECT_EQ(g.result->mesh->vertexCount(), boxVertices * static_cast<int>(g.sources.size())) << name;
            EXPECT_EQ(g.result->transform()->position(), Vector3::zero) << name;
            EXPECT_EQ(g.result->material, g.material) << name;
            // Each piece keeps its world place inside the merged mesh.
            const Bounds& b = g.result->mesh->bounds();
            // Half a box is added at either end. Three ground pieces at 0, 10 and 20 must span
            // -0.5 to 20.5. If the pieces were merged in local space, they would all lie on top of
            // each other and span one unit.
            EXPECT_NEAR(b.min().x, g.sources.front()->transform()->position().x - 0.5f, 1e-4f) << name;
            EXPECT_NEAR(b.max().x, g.sources.back()->transform()->position().x + 0.5f, 1e-4f) << name;
            EXPECT_NEAR(b.center.y, 1, 1e-4f) << name;
            for (MeshRenderer* s : g.sources) EXPECT_FALSE(s->enabled()) << name << ": its sources are hidden";
        }
        GameObject::DestroyImmediate(root);
    }
}

// The expected normals come from a copy of the mesh that is recalculated here, so the test does
// not depend on hand-written vectors.
TEST_F(TrackPropsTest, MudSurfaceNormalsFollowItsMovedVertices) {
    GameObject* mud = GameObject::Create("Mud");
    auto* renderer = mud->AddComponent<MeshRenderer>();
    // Two segments each way make a 3 × 3 grid of vertices, which puts index 4 in the middle. With
    // another grid size the dent below would land elsewhere.
    renderer->mesh = MeshFactory::Plane({4, 4}, 2, 2);
    mud->AddComponent<MudRecalculateNormals>();
    // A reference into the mesh the renderer holds, so editing it edits what the component sees.
    // It must not be used after renderer->mesh is cleared further down.
    Mesh& mesh = *renderer->mesh;
    // A rut pressed into the middle vertex tilts the faces around it.
    mesh.vertices[4].y = -1;
    // Copied after the vertex has moved and before the frame runs, so it has the dented shape but
    // owes nothing to the component under test.
    Mesh expected = mesh;
    expected.RecalculateNormals();
    const uint64_t version = mesh.version();
    world.Frame(Time::fixedDeltaTime);
    ASSERT_EQ(mesh.normals.size(), expected.normals.size());
    for (size_t i = 0; i < mesh.normals.size(); ++i)
        EXPECT_LT((mesh.normals[i] - expected.normals[i]).magnitude(), 1e-5f) << "vertex " << i;
    EXPECT_GT(mesh.version(), version) << "the renderer is told to upload again";
    // Without a mesh there is nothing to do, and nothing breaks.
    renderer->mesh = nullptr;
    world.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// People start inactive and far from the points, so being active marks a person as placed, and
// position alone tells whether someone left over was moved.
TEST_F(TrackPropsTest, CrowdStandsOnItsPointsTurnedToTheTrack) {
    struct Case {
        int people;
        int points;
        bool error;
    };
    // The cases cover equal numbers, spare points, a single pair, too few points and no people at
    // all. With five people on three points, three are placed, two stay hidden at -50, and an
    // error is logged. An empty crowd is no error.
    for (Case c : {Case{4, 4, false}, Case{2, 5, false}, Case{1, 1, false}, Case{5, 3, true}, Case{0, 2, false}}) {
        Log::Clear();
        GameObject* crowd = GameObject::Create("Crowd");
        GameObject* people = GameObject::Create("People", crowd->transform());
        GameObject* points = GameObject::Create("Points", crowd->transform());
        // Points stand at X = 1, 2, 3 and so on. These small whole numbers are exact as floats, so
        // positions can be looked up in a set without a tolerance.
        std::set<float> pointX;
        for (int i = 0; i < c.points; ++i) {
            GameObject* p = GameObject::Create("Point" + std::to_string(i), points->transform());
            p->transform()->SetLocalPosition({static_cast<float>(i + 1), 0, 2});
            pointX.insert(static_cast<float>(i + 1));
        }
        for (int i = 0; i < c.people; ++i) {
            GameObject* person = GameObject::Create("Person" + std::to_string(i), people->transform());
            person->transform()->SetLocalPosition({-50, 0, 0});
            person->SetActive(false);
        }
        auto* shuffle = crowd->AddComponent<PeopleCrowdShuffle>();
        shuffle->peopleGroup = people->transform();
        shuffle->pointGroup = points->transform();
        world.Frame(1.0f / 60);

        const std::string what = std::to_string(c.people) + " people on " + std::to_string(c.points) + " points";
        // insert reports false in .second when the value is already there, which reveals a second
        // person on an occupied point.
        std::set<float> taken;
        int placed = 0;
        for (int i = 0; i < people->transform()->childCount(); ++i) {
            Transform* person = people->transform()->GetChild(i);
            if (!person->gameObject()->activeSelf()) {
                EXPECT_FLOAT_EQ(person->localPosition().x, -50) << what << ": one without a point stays where it was";
                continue;
            }
            ++placed;
            EXPECT_TRUE(pointX.count(person->localPosition().x)) << what;
            EXPECT_FLOAT_EQ(person->localPosition().z, 2) << what;
            EXPECT_TRUE(taken.insert(person->localPosition().x).second) << what << ": two people on one point";
            EXPECT_LT(Quaternion::Angle(person->localRotation(), Quaternion::Euler(0, PeopleCrowdShuffle::FacingYaw, 0)), 0.01f)
                << what;
        }
        EXPECT_EQ(placed, std::min(c.people, c.points)) << what;
        EXPECT_EQ(Log::ErrorCount() > 0, c.error) << what << ": too few points is a level fault";
        GameObject::DestroyImmediate(crowd);
    }
}

// Builds the same crowd 20 times and collects who stands on the first point. If each of the four
// is equally likely, the chance of seeing fewer than three different people is about 6 × 0.5^20, a
// few in a million.
TEST_F(TrackPropsTest, CrowdOrderChangesFromLevelToLevel) {
    std::set<std::string> firstOnPointZero;
    for (int level = 0; level < 20; ++level) {
        GameObject* crowd = GameObject::Create("Crowd");
        GameObject* people = GameObject::Create("People", crowd->transform());
        GameObject* points = GameObject::Create("Points", crowd->transform());
        for (int i = 0; i < 4; ++i) {
            GameObject::Create("Person" + std::to_string(i), people->transform());
            GameObject::Create("Point" + std::to_string(i), points->transform())->transform()->SetLocalPosition({float(i), 0, 0});
        }
        auto* shuffle = crowd->AddComponent<PeopleCrowdShuffle>();
        shuffle->peopleGroup = people->transform();
        shuffle->pointGroup = points->transform();
        world.Frame(1.0f / 60);
        for (int i = 0; i < 4; ++i) {
            Transform* person = people->transform()->GetChild(i);
            // Point i is at X = i, so zero means the first point. Keep the number of points at
            // least equal to the number of people here: someone left unplaced would also be at X =
            // 0 and be counted by mistake.
            if (person->localPosition().x == 0) firstOnPointZero.insert(person->gameObject()->name);
        }
        GameObject::DestroyImmediate(crowd);
    }
    EXPECT_GE(firstOnPointZero.size(), 3u) << "the same few spectators always stand in front";
}

// With three variants and an even choice, the chance that 40 spectators miss one is about 3 ×
// (2/3)^40, far below one in a million, so every variant can be required to appear.
TEST_F(TrackPropsTest, SpectatorsWearOneOfTheirVariants) {
    struct Case {
        int variants;
    };
    for (Case c : {Case{0}, Case{1}, Case{3}}) {
        std::vector<std::shared_ptr<Material>> variants;
        for (int i = 0; i < c.variants; ++i) variants.push_back(std::make_shared<Material>());
        std::set<Material*> worn;
        std::vector<MeshRenderer*> renderers;
        // Shared by all renderers before the frame. With no variants it must still be the one
        // material worn, which rules out clearing it or replacing it with an empty one.
        std::shared_ptr<Material> original = std::make_shared<Material>();
        for (int i = 0; i < 40; ++i) {
            GameObject* go = GameObject::Create("Spectator");
            auto* r = go->AddComponent<MeshRenderer>();
            r->material = original;
            // The variants arrive after the component is added, so the choice has to be made in
            // the frame below and not at the moment of adding.
            go->AddComponent<SetRandomPeopleMaterial>()->materialVariants = variants;
            renderers.push_back(r);
        }
        world.Frame(1.0f / 60);
        for (MeshRenderer* r : renderers) {
            // Raw pointers are enough for counting, because variants and original keep the
            // materials alive after the renderers are destroyed.
            worn.insert(r->material.get());
            if (c.variants > 0)
                EXPECT_TRUE(std::any_of(variants.begin(), variants.end(), [&](const auto& m) { return m == r->material; }));
            GameObject::DestroyImmediate(r->gameObject());
        }
        if (c.variants == 0) EXPECT_EQ(worn, std::set<Material*>{original.get()}) << "no variants: clothes as placed";
        else EXPECT_EQ(worn.size(), static_cast<size_t>(c.variants)) << "every variant is worn by someone";
    }
}

// No frame is run here: the tree must already have its size and turn when AddComponent returns.
TEST_F(TrackPropsTest, TreesTurnAndGrowWithinTheirRange) {
    // Sorts the yaw into steps of ten degrees, so 47° falls into step 4. A full circle has 36
    // steps, and the check at the end asks 60 trees to fill at least half of them.
    std::set<int> yawTens;
    float smallest = 100, largest = 0;
    for (int i = 0; i < 60; ++i) {
        GameObject* tree = GameObject::Create("Tree");
        tree->AddComponent<TreesVariables>();
        Vector3 s = tree->transform()->localScale();
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.x, s.z);
        smallest = std::min(smallest, s.x);
        largest = std::max(largest, s.x);
        // Turning the up vector by the tree's rotation exposes any tilt, while a pure yaw leaves
        // it unchanged.
        Vector3 up = tree->transform()->localRotation() * Vector3::up;
        EXPECT_LT(Vector3::Angle(up, Vector3::up), 0.01f) << "a tree stands upright";
        yawTens.insert(static_cast<int>(tree->transform()->localEulerAngles().y / 10));
        GameObject::DestroyImmediate(tree);
    }
    EXPECT_GE(smallest, TreesVariables::MinScale);
    EXPECT_LE(largest, TreesVariables::MaxScale);
    EXPECT_GT(largest - smallest, 0.3f) << "the sizes vary";
    EXPECT_GE(yawTens.size(), 18u) << "turned all round, not only a few ways";
}

// The sign starts as "?" so that a component that does nothing is caught. The levels have one, two
// and three digits, and each needs a fresh sign because the level is set before its first frame.
TEST_F(TrackPropsTest, LevelSignShowsTheLevelBeingPlayed) {
    for (int level : {1, 12, 101}) {
        GlobalVariables::levelOfGame = level;
        GameObject* sign = GameObject::Create("Sign");
        auto* text = sign->AddComponent<Text>();
        text->SetText("?");
        sign->AddComponent<LevelCounterRubbish>()->counter = text;
        world.Frame(1.0f / 60);
        EXPECT_EQ(text->text, std::to_string(level));
        GameObject::DestroyImmediate(sign);
    }
}

TEST_F(TrackPropsTest, PlaneFliesAcrossOnceThePlayerPassesItsPoint) {
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<PlayerController>();
    struct Case {
        const char* what;
        bool player;
        float carX;
        float z;  // after one second
    };
    // The point is at X = 50. Standing exactly on it does not launch the plane, so the comparison
    // is strict. The last row has the car beyond the point but switched off, so nothing may move.
    const Case cases[] = {
        {"the car before the point", true, 40, 0},
        {"the car at the point", true, 50, 0},
        {"the car past the point", true, 60, 30},
        {"no player in the scene", false, 60, 0},
    };
    for (const Case& c : cases) {
        car->SetActive(c.player);
        car->transform()->SetPosition({c.carX, 0, 0});
        GameObject* planeObject = GameObject::Create("Plane");
        auto* plane = planeObject->AddComponent<PlaneController>();
        plane->triggerPosition = 50;
        plane->speedPlane = 30;
        Run(1);
        // At 30 units a second one frame of 0.02 s covers 0.6 units, so the tolerance allows the
        // plane to start about a frame late.
        EXPECT_NEAR(planeObject->transform()->position().z, c.z, 0.7f) << c.what;
        EXPECT_EQ(planeObject->transform()->position().x, 0) << c.what << ": it only crosses the track";
        // For the row that launches, the car is moved back before the point. After a second more
        // the plane must be near 2 × 30 = 60, so the launch is remembered and not tested anew each
        // frame.
        if (c.z > 0) {
            // Once in the air it keeps going, wherever the car goes.
            car->transform()->SetPosition({0, 0, 0});
            Run(1);
            EXPECT_NEAR(planeObject->transform()->position().z, 2 * c.z, 1.4f) << c.what;
        }
        GameObject::DestroyImmediate(planeObject);
    }
}

// Covers both ways of choosing what to move: without a target the component moves its own object,
// and with one it moves the target and leaves its holder at the origin.
TEST_F(TrackPropsTest, MarkerRunsFiveUnitsAheadOfThePlayerOnTheTrackLine) {
    GameObject* own = GameObject::Create("Marker");
    // Starts off the track line in Y and Z, so the zeros expected below show that both are
    // overwritten and not just X.
    own->transform()->SetPosition({1, 2, 3});
    own->AddComponent<TargetLogic>();
    GameObject* holder = GameObject::Create("Holder");
    Transform* other = GameObject::Create("Other")->transform();
    holder->AddComponent<TargetLogic>()->target = other;
    for (float x : {0.0f, 12.5f, 250.0f}) {
        // The marker reads this static value, so no player object is needed in the scene.
        PlayerController::positionX = x;
        world.Frame(Time::fixedDeltaTime);
        EXPECT_EQ(own->transform()->position(), Vector3(x + TargetLogic::Lead, 0, 0)) << "own object, player at " << x;
        EXPECT_EQ(other->position(), Vector3(x + TargetLogic::Lead, 0, 0)) << "configured target, player at " << x;
        EXPECT_EQ(holder->transform()->position(), Vector3::zero);
    }
}

TEST_F(TrackPropsTest, PropsSpinAboutTheirAxisAtTheirSpeed) {
    // Where someone watches: headless, a prop that is only a look keeps still (below).
    Application::isHeadless = false;
    struct Case {
        const char* what;
        bool forward;     // Rotate (about its forward axis) rather than RotateObject
        RotateAxis axis;  // RotateObject only
        float speed;      // degrees per second
        Vector3 about;
    };
    // The axis column is ignored in the propeller row. The negative speed checks the direction of
    // turning as well as the amount.
    const Case cases[] = {
        {"propeller", true, RotateAxis::X, 90, {0, 0, 1}},
        {"sign about X", false, RotateAxis::X, 30, {1, 0, 0}},
        {"sign about Y", false, RotateAxis::Y, 45, {0, 1, 0}},
        {"sign about Z", false, RotateAxis::Z, -60, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        GameObject* prop = GameObject::Create(c.what);
        if (c.forward) {
            prop->AddComponent<Rotate>()->rotateSpeed = c.speed;
        } else {
            auto* r = prop->AddComponent<RotateObject>();
            r->axis = c.axis;
            r->speedRotate = c.speed;
        }
        // The smoothed frame time settles over the first frames; then one second turns it by its speed.
        Run(1);
        const Quaternion before = prop->transform()->localRotation();
        Run(1);
        // The turn is multiplied on the right, which makes it a rotation about the prop's own
        // axis. At 90 degrees a second one more second adds 90° to whatever angle the first run
        // reached.
        const Quaternion expected = before * Quaternion::AngleAxis(c.speed, c.about);
        EXPECT_LT(Quaternion::Angle(prop->transform()->localRotation(), expected), 0.5f) << c.what;
        GameObject::DestroyImmediate(prop);
    }
    // Puts back the headless state that the next test asserts. The checks above are EXPECTs, which
    // do not leave the test when they fail, so this line is still reached.
    Application::isHeadless = true;
}

// Headless, nobody sees a coin's look or a propeller turn, so they keep still; a spinning prop that
// carries a collider, on itself or below, turns as in a window, so whatever it touches it touches
// the same. A coin's trigger sits on the coin, beside the look that spins, and stays where it is.
TEST_F(TrackPropsTest, HeadlessOnlyPropsThatCarryAColliderTurn) {
    // The cases mean nothing in a windowed run, so the test stops here if some other code has left
    // the flag off.
    ASSERT_TRUE(Application::isHeadless);
    struct Case {
        const char* what;
        bool forward;
        int collider;  // 0 none, 1 on the prop, 2 on a child of it
        bool turns;
    };
    const Case cases[] = {
        {"coin look", false, 0, false},
        {"propeller", true, 0, false},
        {"spinning trigger", false, 1, true},
        {"blade below", true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* coin = GameObject::Create("Coin");
        // This collider is on the parent of the spinning prop. The first two rows must keep still
        // in spite of it, so the search for a collider goes to the prop and below, not upwards.
        coin->AddComponent<BoxCollider>()->isTrigger = true;
        GameObject* prop = GameObject::Create(c.what, coin->transform());
        if (c.forward) prop->AddComponent<Rotate>()->rotateSpeed = 90;
        else prop->AddComponent<RotateObject>()->speedRotate = 90;
        // Colliders are added after the spinning component, so a search made while that component
        // is being added would miss them.
        if (c.collider == 1) prop->AddComponent<BoxCollider>();
        if (c.collider == 2) GameObject::Create("Blade", prop->transform())->AddComponent<BoxCollider>();
        const Quaternion before = prop->transform()->localRotation();
        Run(1);
        // A prop that turns covers 90° in the second and a still one 0°, so a limit of 10°
        // separates them whatever the exact frame timing.
        EXPECT_EQ(Quaternion::Angle(prop->transform()->localRotation(), before) > 10, c.turns);
        EXPECT_EQ(Quaternion::Angle(coin->transform()->rotation(), Quaternion::identity), 0.0f) << "the coin's own trigger turned";
        GameObject::DestroyImmediate(coin);
    }
}

}  // namespace
