// Winter surfaces: the snow height map stamped by the tyres and the underbody of both cars, the
// second snow form's hand-over of the contacts, and the ice floe's joint that weakens as the car
// nears, breaks and floats.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "terrain/ice_fixed.h"
#include "terrain/snow_brush.h"
#include "terrain/snow_tracks.h"
#include "vehicle/player_controller.h"

namespace {

// The snow surfaces are 40 by 8 units from (0, 0, -4): u = x / 40, v = (z + 4) / 8.
constexpr float Length = 40, Width = 8;
// Maps a world position to the snow map and ignores height. A wheel at (12, 0.5, -2) gives u = 12
// / 40 = 0.3 and v = (-2 + 4) / 8 = 0.25.
Vector2 UvOf(Vector3 p) { return {p.x / Length, (p.z + Width / 2) / Width}; }

// Holds the world, the clock and the helpers that build a snow surface and a car and read the
// pressed map back. The ice tests inherit it for the same set-up.
class WinterTest : public ::testing::Test {
protected:
    WinterTest() {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        Log::Clear();
        Time::Reset();
        // Set anew for each test, because the level decides which map a surface starts from and
        // one test below changes it.
        GlobalVariables::levelOfGame = 6;
    }
    ~WinterTest() override { Statics::ResetAll(); }

    // Builds a flat surface at height y. The object stays inactive until collider, position and
    // visible mesh are in place, so nothing on it starts half configured.
    GameObject* Surface(const std::string& name, float y = 0) {
        GameObject* ground = GameObject::Create(name);
        ground->SetActive(false);
        auto* field = ground->AddComponent<HeightFieldCollider>();
        field->size = {Length, 1, Width};
        field->heights = {0, 0, 0, 0};
        // Moves the field back by half its width, so that Z = 0 runs along the middle and UvOf
        // applies.
        ground->transform()->SetPosition({0, y, -Width / 2});
        GameObject* look = GameObject::Create("Look");
        // Passing false keeps the child's local pose, so the mesh follows the ground's position
        // instead of staying at the world origin.
        look->transform()->SetParent(ground->transform(), false);
        look->AddComponent<MeshRenderer>()->mesh = MeshFactory::Plane({Length, Width}, 40, 8);
        ground->SetActive(true);
        return ground;
    }

    // A vehicle: a body at `at`, 1 unit up, and four wheels 2 units ahead, behind and to each side.
    struct Car {
        GameObject* body;
        std::array<GameObject*, 4> wheels;
    };
    // The wheels are separate objects, not children of the body, so moving or destroying the body
    // leaves them where they are. Nothing here has a collider or a rigidbody, so the car stays
    // exactly where it was put.
    Car MakeCar(const std::string& name, Vector3 at) {
        Car car{GameObject::Create(name), {}};
        car.body->transform()->SetPosition(at + Vector3(0, 1, 0));
        const Vector3 offsets[4] = {{2, 0.5f, -2}, {2, 0.5f, 2}, {-2, 0.5f, -2}, {-2, 0.5f, 2}};
        for (int i = 0; i < 4; ++i) {
            car.wheels[i] = GameObject::Create(name + "Wheel" + std::to_string(i));
            car.wheels[i]->transform()->SetPosition(at + offsets[i]);
        }
        return car;
    }

    // Reads the first of the four bytes of the pixel under uv, where 255 is untouched snow and
    // lower is deeper. A uv of 1 would index one past the end and is clamped to the last pixel;
    // negative values are not handled, so callers must not pass them.
    static int Red(const Texture& map, Vector2 uv) {
        int x = std::min(map.width() - 1, static_cast<int>(uv.x * map.width()));
        int y = std::min(map.height() - 1, static_cast<int>(uv.y * map.height()));
        return map.pixels()[(static_cast<size_t>(y) * map.width() + x) * 4];
    }

    // Pixels pressed below untouched snow that lie outside every one of the given squares
    // (centre, width in texture space).
    static int PressedOutside(const Texture& map, const std::vector<std::pair<Vector2, float>>& squares) {
        int count = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) {
                if (map.pixels()[(static_cast<size_t>(y) * map.width() + x) * 4] == 255) continue;
                // Takes the pixel's centre, so that pixels on either side of a stamp are judged
                // alike.
                Vector2 uv((x + 0.5f) / map.width(), (y + 0.5f) / map.height());
                bool inside = false;
                // Each square reaches half its width from the centre plus one pixel, which allows
                // for rounding at the stamp's edge. One matching square is enough, so overlapping
                // stamps do no harm.
                for (auto& [c, s] : squares)
                    inside = inside || (std::fabs(uv.x - c.x) <= s / 2 + 1.0f / map.width() &&
                                        std::fabs(uv.y - c.y) <= s / 2 + 1.0f / map.height());
                if (!inside) ++count;
            }
        return count;
    }

    // Each frame is as long as one fixed step, so n counts physics steps, which the turn-taking
    // tests depend on.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Time::fixedDeltaTime);
    }

    World world;
    PhysicsWorld physics{world};
};

// Checks the map from both sides: every contact must be pressed, and no pixel outside the listed
// stamps may differ from untouched snow.
TEST_F(WinterTest, TyresAndUnderbodiesOfBothCarsPressTheSnowWhereTheyStandAndNowhereElse) {
    GameObject* ground = Surface("Snow");
    auto* snow = ground->AddComponent<SnowTracks>();
    Car player = MakeCar("Player", {10, 0, 0});
    Car bot = MakeCar("Bot", {30, 0, 0});
    Steps(1);  // starts the surface
    ASSERT_TRUE(snow->heightMap);
    const Texture& map = *snow->heightMap;
    EXPECT_EQ(map.width(), SnowTracks::MapSize);
    EXPECT_EQ(snow->myName, "Snow");
    EXPECT_EQ(ground->GetComponentInChildren<MeshRenderer>()->material->GetTexture("_HeightMap"), snow->heightMap)
        << "the surface's material shows the map";
    // Starting the surface leaves one stamp in the corner, so every later search for stray marks
    // has to allow for it.
    const std::vector<std::pair<Vector2, float>> startStamp = {{{0, 0}, SnowTracks::StartBrushScale}};
    EXPECT_EQ(PressedOutside(map, startStamp), 0) << "untouched but for the start stamp at (0, 0)";

    snow->InitPlayer(player.wheels, player.body);
    snow->InitBot(bot.wheels, bot.body);
    // Eight steps: each car's four wheels once and its body four times.
    Steps(8);
    std::vector<std::pair<Vector2, float>> expected = startStamp;
    for (const Car* car : {&player, &bot}) {
        for (GameObject* wheel : car->wheels) {
            Vector2 uv = UvOf(wheel->transform()->position());
            EXPECT_LT(Red(map, uv), 80) << wheel->name << " at " << uv.x << ", " << uv.y;
            // Just beside the tyre's stamp the snow is untouched.
            EXPECT_EQ(Red(map, uv + Vector2(0, SnowTracks::TireScale)), 255) << wheel->name;
            // A stamp reaches half its width from the centre, so the point checked above, a full
            // width away, lies clear of it. The square is recorded for the final sweep over the
            // whole map.
            expected.push_back({uv, SnowTracks::TireScale});
        }
        Vector2 body = UvOf(car->body->transform()->position());
        EXPECT_LT(Red(map, body), 200) << car->body->name << " underbody";
        // Together with the line above this sets a band of 101 to 199 for the underbody, while a
        // tyre must press below 80.
        EXPECT_GT(Red(map, body), 100) << car->body->name << " the underbody skims, it does not dig";
        expected.push_back({body, SnowTracks::CarScale});
    }
    // By now the list holds the start stamp and five contacts for each car, eleven squares in all.
    EXPECT_EQ(PressedOutside(map, expected), 0);
}

// Counts single steps. Turns alternate between the cars, and each turn stamps the body and one
// wheel, so a given wheel comes back after 2 × 4 = 8 steps.
TEST_F(WinterTest, CarsTakeTurnsStepByStepAndEachWheelComesRoundEveryEighthStep) {
    auto* snow = Surface("Snow")->AddComponent<SnowTracks>();
    Car player = MakeCar("Player", {10, 0, 0});
    Car bot = MakeCar("Bot", {30, 0, 0});
    Steps(1);
    snow->InitPlayer(player.wheels, player.body);
    snow->InitBot(bot.wheels, bot.body);
    const Texture& map = *snow->heightMap;
    auto pressed = [&](GameObject* o) { return Red(map, UvOf(o->transform()->position())) < 255; };
    // Starting the surface already used up the player's turn, so the next step belongs to the bot.
    // The counts below build on this.
    ASSERT_EQ(snow->stady, 1) << "the first step was the player's, with nobody handed over";
    Steps(1);
    EXPECT_TRUE(pressed(bot.wheels[0]));
    EXPECT_TRUE(pressed(bot.body));
    EXPECT_FALSE(pressed(player.body));
    Steps(1);
    EXPECT_TRUE(pressed(player.wheels[0]));
    EXPECT_TRUE(pressed(player.body));
    EXPECT_FALSE(pressed(player.wheels[1]));
    EXPECT_EQ(snow->wheelIndexPlayer, 1);
    // Four steps give the player two more turns, for wheels 1 and 2, so wheel 3 must still be
    // clean. The two steps after that bring it round.
    Steps(4);
    EXPECT_TRUE(pressed(player.wheels[2]));
    EXPECT_FALSE(pressed(player.wheels[3]));
    Steps(2);
    EXPECT_TRUE(pressed(player.wheels[3]));
    EXPECT_EQ(snow->wheelIndexPlayer, 0) << "wheel 3 wraps to 0";
}

TEST_F(WinterTest, AVehicleNotHandedOverOrOverAnotherSurfaceLeavesThisOneUntouched) {
    auto* snow = Surface("Snow")->AddComponent<SnowTracks>();
    // A second surface just above this one, under the player.
    GameObject* other = Surface("SnowOther", 0.2f);
    auto* otherSnow = other->AddComponent<SnowTracks>();
    Car player = MakeCar("Player", {10, 0, 0});
    MakeCar("Bot", {30, 0, 0});
    Steps(1);
    // Both surfaces are given the same car, so the one thing that separates them is which the
    // downward rays reach first. The wheels start at 0.5 and the body at 1, both above the upper
    // surface at 0.2.
    snow->InitPlayer(player.wheels, player.body);
    otherSnow->InitPlayer(player.wheels, player.body);
    // Sixteen steps give the player eight turns, so each wheel has been tried twice before the
    // lower map is declared untouched.
    Steps(16);
    const std::vector<std::pair<Vector2, float>> startStamp = {{{0, 0}, SnowTracks::StartBrushScale}};
    EXPECT_EQ(PressedOutside(*snow->heightMap, startStamp), 0) << "the rays meet SnowOther first";
    EXPECT_LT(Red(*otherSnow->heightMap, UvOf(player.body->transform()->position())), 255);
    EXPECT_FALSE(snow->initBot);
}

TEST_F(WinterTest, OpponentLevelsStartFromTheReserveMap) {
    // The two maps are filled evenly with different values, so a single pixel shows which one was
    // used. The middle is read, well away from the start stamp in the corner.
    auto plain = std::make_shared<Texture>(SnowTracks::MapSize, SnowTracks::MapSize);
    auto reserve = std::make_shared<Texture>(SnowTracks::MapSize, SnowTracks::MapSize);
    std::fill(plain->pixels().begin(), plain->pixels().end(), uint8_t{200});
    std::fill(reserve->pixels().begin(), reserve->pixels().end(), uint8_t{120});
    // Levels 5 and 10 must start from the reserve map, and 1 and 11 from the plain one. The level
    // is set before the surface is built and started.
    for (auto [level, value] : {std::pair{10, 120}, std::pair{11, 200}, std::pair{5, 120}, std::pair{1, 200}}) {
        GlobalVariables::levelOfGame = level;
        GameObject* ground = Surface("Snow");
        auto* snow = ground->AddComponent<SnowTracks>();
        snow->startedMap = plain;
        snow->startedMapReserv = reserve;
        Steps(1);
        EXPECT_EQ(Red(*snow->heightMap, {0.5f, 0.5f}), value) << "level " << level;
        // Holds because the surface draws on its own copy; a shared map would carry one level's
        // tracks into the next.
        EXPECT_EQ(Red(*plain, {0.5f, 0.5f}), 200) << "the initial map itself is never stamped";
        GameObject::DestroyImmediate(ground);
    }
}

TEST_F(WinterTest, AStampPressesToItsDepthAndNeverRaisesTheSnow) {
    auto* snow = Surface("Snow")->AddComponent<SnowTracks>();
    Steps(1);
    const Texture& map = *snow->heightMap;
    snow->DrawTracks(Vector4(0.5f, 0.5f, 0, 0), snow->tireTexture, SnowTracks::TireScale);
    // Kept as the reference for the next stamp. The shallower underbody goes over the same spot
    // and must not change it, so the deeper value wins at each pixel.
    const int rut = Red(map, {0.5f, 0.5f});
    EXPECT_LT(rut, 60);
    EXPECT_EQ(snow->drawMaterial->GetFloat("_BrushScale"), SnowTracks::TireScale);
    EXPECT_EQ(snow->drawMaterial->GetTexture("_DrawBrush"), snow->tireTexture);
    EXPECT_EQ(snow->drawMaterial->GetColor("_Coordinate").r, 0.5f);
    snow->DrawTracks(Vector4(0.5f, 0.5f, 0, 0), snow->carTexture, SnowTracks::CarScale);
    EXPECT_EQ(Red(map, {0.5f, 0.5f}), rut) << "the underbody over a rut leaves it as deep";
    // A point 0.06 away from the centre is outside the rut but still under the much wider
    // underbody stamp.
    EXPECT_LT(Red(map, {0.5f, 0.56f}), 255) << "and presses the ridge beside it";
    // A stamp at the map's edge clips instead of writing outside it.
    snow->DrawTracks(Vector4(1, 1, 0, 0), snow->carTexture, SnowTracks::CarScale);
    EXPECT_LT(Red(map, {0.99f, 0.99f}), 255);
}

// Runs the same checks for both IDs. The two surfaces share one material, and each may write to
// its own pair of positions alone.
TEST_F(WinterTest, SnowBrushHandsTheContactsToItsPairOfPositions) {
    struct Case {
        int snowID;
        const char* a;
        const char* b;
        const char* otherA;
    };
    for (Case c : {Case{0, "_DrawPositionA1", "_DrawPositionB1", "_DrawPositionA2"},
                   Case{1, "_DrawPositionA2", "_DrawPositionB2", "_DrawPositionA1"}}) {
        GameObject* ground = Surface("SnowBrushed");
        auto* brush = ground->AddComponent<SnowBrush>();
        brush->snowID = c.snowID;
        auto shared = std::make_shared<Material>();
        // A recognisable value in the pair that belongs to the other surface; any write to it
        // would show in the check further down.
        shared->SetColor(c.otherA, Color(0.1f, 0.1f, 0, 0));
        brush->HeightMapUpdate = shared;
        Car car = MakeCar("Car", {10, 0, 0});
        // Starting the brush fills its pair with the no-contact value, so the map stays blank
        // until a car is handed over.
        Steps(1);
        EXPECT_EQ(shared->GetColor(c.a), SnowBrush::NoContact) << c.snowID;
        EXPECT_EQ(shared->GetColor(c.b), SnowBrush::NoContact) << c.snowID;
        EXPECT_EQ(Red(*brush->SnowHeightMap, UvOf(car.body->transform()->position())), 255) << "nothing before the hand-over";
        brush->Init(car.wheels, car.body);
        world.Frame(0.02f);
        Vector2 wheel = UvOf(car.wheels[0]->transform()->position());
        Vector2 body = UvOf(car.body->transform()->position());
        EXPECT_NEAR(shared->GetColor(c.a).r, wheel.x, 1e-4f) << c.snowID;
        EXPECT_NEAR(shared->GetColor(c.a).g, wheel.y, 1e-4f) << c.snowID;
        EXPECT_NEAR(shared->GetColor(c.b).r, body.x, 1e-4f) << c.snowID;
        EXPECT_NEAR(shared->GetColor(c.b).g, body.y, 1e-4f) << c.snowID;
        EXPECT_EQ(shared->GetColor(c.otherA), Color(0.1f, 0.1f, 0, 0)) << "the other pair is the other surface's";
        EXPECT_EQ(brush->wheelIndex, 1);
        EXPECT_LT(Red(*brush->SnowHeightMap, wheel), 80) << "the map draws itself at the contact";
        // This form presses the body as deep as a wheel, unlike SnowTracks, whose underbody mark
        // must stay above 100.
        EXPECT_LT(Red(*brush->SnowHeightMap, body), 80);
        // Off the surface the positions keep their last contact.
        car.body->transform()->SetPosition({100, 1, 0});
        // At X = 100 the body is far beyond the 40-unit surface, so its ray finds no snow and the
        // stored position must stay as it was.
        world.Frame(0.02f);
        EXPECT_NEAR(shared->GetColor(c.b).r, body.x, 1e-4f);
        GameObject::DestroyImmediate(ground);
        GameObject::DestroyImmediate(car.body);
        for (GameObject* w : car.wheels) GameObject::DestroyImmediate(w);
    }
}

// Adds a builder for floes to the winter fixture. The floe is assembled while inactive, so joint
// and ice component start with position, collider and mass already set.
class IceTest : public WinterTest {
protected:
    // A floe of `mass` kg at X = 20 held to the world.
    IceFixed* Floe(float mass, Vector3 at = {20, 0, 0}) {
        GameObject* floe = GameObject::Create("Floe");
        floe->SetActive(false);
        floe->transform()->SetPosition(at);
        floe->AddComponent<BoxCollider>()->size = {2, 0.4f, 8};
        auto* rb = floe->AddComponent<Rigidbody>();
        rb->mass = mass;
        floe->AddComponent<FixedJoint>();
        auto* ice = floe->AddComponent<IceFixed>();
        floe->SetActive(true);
        return ice;
    }
};

// The hold is 5000 + 45000 × (ahead - 4.5), limited to 5000 to 50000. At 4.9 units ahead that is
// 5000 + 45000 × 0.4 = 23000. Once the player has passed, at -3, the hold stays at its weakest.
TEST_F(IceTest, TheJointWeakensAsThePlayerComesNear) {
    struct Case {
        float ahead;  // the floe's X minus the player's
        float strength;
    };
    // One kilogram weighs under 10 N, far less than the weakest hold, so the joint lasts through
    // all the rows and can be read each time.
    IceFixed* ice = Floe(1);
    for (Case c : {Case{20, 50000}, Case{6, 50000}, Case{5.5f, 50000}, Case{4.9f, 23000}, Case{4.5f, 5000}, Case{0, 5000},
                   Case{-3, 5000}}) {
        PlayerController::positionX = 20 - c.ahead;
        Steps(1);
        ASSERT_TRUE(ice->joint) << c.ahead;
        EXPECT_NEAR(ice->joint->breakForce, c.strength, 1) << c.ahead << " units ahead";
        EXPECT_NEAR(ice->joint->breakTorque, c.strength, 1) << c.ahead << " units ahead";
        EXPECT_NEAR(ice->distance, c.ahead - IceFixed::NearDistance, 1e-3f);
    }
}

TEST_F(IceTest, AHeavyLoadBreaksTheFloeOnlyOnceThePlayerIsNearThenItLeavesTheCarsAndFloats) {
    // 800 kg pulls 7848 N on its joint: more than the weakest hold, far less than the strongest.
    IceFixed* ice = Floe(800);
    GameObject* floe = ice->gameObject();
    PlayerController::positionX = 0;
    Steps(50);
    ASSERT_TRUE(ice->joint) << "held while the player is far behind";
    EXPECT_FALSE(ice->isBreaked);
    EXPECT_NEAR(floe->transform()->position().y, 0, 0.01f);

    // Puts the player 3 units behind the floe, where the hold is down to 5000 N and the load of
    // 7848 N is too much for it.
    PlayerController::positionX = 17;
    Steps(2);  // the weaker hold applies from this step, the joint gives in the physics step after it
    EXPECT_FALSE(ice->joint) << "broken by the physics";
    EXPECT_FALSE(ice->isBreaked) << "a quarter second passes before it counts as broken";
    EXPECT_EQ(floe->layer, 0);
    // With a fixed step of 0.02 s, thirteen steps last 0.26 s, just over the quarter second the
    // floe waits before it counts as broken and changes layer.
    Steps(13);
    EXPECT_TRUE(ice->isBreaked);
    EXPECT_EQ(floe->layer, IceFixed::BrokenLayer);

    // Sunk to Y = -1.6 it gets the full 1000 upward; above the surface nothing.
    Rigidbody* rb = ice->rb;
    // With gravity off, the speed gained in one step comes from the water alone.
    rb->useGravity = false;
    struct Case {
        float y;
        float force;
    };
    // Lift is 400 N at the surface, Y = -0.6, plus 600 N per unit of depth, up to 1000 N. At -1.1
    // that is 400 + 300 = 700 N, which speeds up 800 kg by 0.875 units/s².
    for (Case c : {Case{-1.6f, 1000}, Case{-3, 1000}, Case{-1.1f, 700}, Case{-0.5f, 0}}) {
        rb->MovePosition({20, c.y, 0});
        // Clears the speed left by the previous row, since the check expects what a single step
        // adds from rest.
        rb->SetVelocity(Vector3::zero);
        Steps(1);
        EXPECT_NEAR(rb->velocity().y, c.force / rb->mass * Time::fixedDeltaTime, 1e-3f) << "at Y " << c.y;
    }
}

TEST_F(IceTest, ABrokenFloeComesToRestAfloatAndSleepsUntilSomethingKnocksIt) {
    IceFixed* ice = Floe(800);
    PlayerController::positionX = 17;
    // Long enough for the joint to give and for the quarter second after it to pass.
    Steps(20);
    ASSERT_TRUE(ice->isBreaked);
    // The floes the levels lay: 45 kg (441 N) rides where the water's 400 N + 600 N per metre
    // below the surface holds it, 0.069 m down; the water's drag calms it. It may come to rest a
    // few centimetres off that height, where it moves too slowly to be seen.
    Rigidbody* rb = ice->rb;
    // The mass is changed after the break, because 45 kg pulls with just 441 N and would not have
    // broken even the weakest hold.
    rb->mass = 45;
    rb->drag = rb->angularDrag = 3;
    // The depth at which lift equals weight: (441.45 - 400) / 600 = 0.069 units below the surface.
    const float afloat = IceFixed::Surface - (45 * 9.81f - IceFixed::MinFloat) / (IceFixed::MaxFloat - IceFixed::MinFloat);
    Steps(500);
    EXPECT_NEAR(rb->position().y, afloat, 0.03f);
    EXPECT_TRUE(rb->IsSleeping()) << "at rest afloat, nothing is left to push";
    const float resting = rb->position().y;
    Steps(250);
    // The height must match the one read earlier, not the computed balance, because the floe may
    // fall asleep slightly off that point and must then stay put.
    EXPECT_FLOAT_EQ(rb->position().y, resting) << "asleep, it neither sinks nor rises";
    EXPECT_TRUE(rb->IsSleeping());

    // A knock wakes it; the water takes it again and lets it rest where it floats.
    rb->SetVelocity({0, -2, 0});
    Steps(5);
    EXPECT_FALSE(rb->IsSleeping());
    // The knock has to carry it clearly below its resting height, beyond the 0.03 allowed for
    // rest, so that the last checks prove it came back up.
    EXPECT_LT(rb->position().y, afloat - 0.05f);
    Steps(500);
    EXPECT_NEAR(rb->position().y, afloat, 0.03f);
    EXPECT_TRUE(rb->IsSleeping());
}

}  // namespace
