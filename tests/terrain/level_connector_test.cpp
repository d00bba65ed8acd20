// The level set-up against the real vehicle rig and the main scene's path bar, camera rig and
// crowd colours, and the variants that follow the race kind.

#include <tuple>

#include "camera/camera_soft_move.h"
#include "core/race_flags.h"
#include "finish/finish_path.h"
#include "level_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/templates.h"
#include "terrain/level_ab_object.h"
#include "terrain/level_ab_offset.h"
#include "terrain/level_connector.h"
#include "terrain/people_biom_color.h"
#include "terrain/snow_tracks.h"
#include "terrain/transform_water_by_race.h"
#include "opponent/bot_controller.h"
#include "vehicle/level_deep_system.h"
#include "vehicle/player_controller.h"

namespace {

class LevelConnectorTest : public LevelWorldTest {
protected:
    // GoogleTest's ASSERT macros return from the function and so cannot be used in a constructor.
    // A failed template load is therefore recorded with EXPECT and leaves player null, which is
    // why tests that use player assert it first.
    LevelConnectorTest() {
        std::string error;
        vehicle = Templates::Instantiate("vehicles/PlayerVehicle", nullptr, &error);
        EXPECT_TRUE(vehicle) << error;
        player = vehicle ? vehicle->GetComponent<PlayerController>() : nullptr;
        path = GameObject::Create("PathBar")->AddComponent<FinishPath>();
        rig = GameObject::Create("Main Camera")->AddComponent<CameraSoftMove>();
        rig->gameObject()->tag = "MainCamera";
        camera = rig->gameObject()->AddComponent<Camera>();
        crowd = GameObject::Create("Crowd")->AddComponent<PeopleBiomColor>();
        // One material is enough to read back the intensity that the biome sets; the pointer is
        // shared, so the test sees the change.
        crowd->materialsPeople = {std::make_shared<Material>()};
        // Gives the vehicle, path bar, camera and crowd one frame of start-up before any level
        // wakes and looks for them.
        world.Frame(1.0f / 60);
    }

    // The level's roots as its scene file lists them: the mud floor and the points first, the
    // set-up last, which wakes once the others are awake.
    LevelConnector* LoadLevel(int biom, bool roulette) {
        // Each call overwrites deep, start and finish, so after a second LoadLevel they point at
        // the newer level's objects.
        GameObject* mud = GameObject::Create("MudFloor");
        deep = mud->AddComponent<LevelDeepSystem>();
        deep->floor = GameObject::Create("Floor", mud->transform());
        start = GameObject::Create("LevelStart")->transform();
        finish = GameObject::Create("LevelFinish")->transform();
        // The start point stays at the origin, so the path bar should measure 250 - 0 = 250.
        finish->SetPosition({250, 0, 0});
        GameObject* root = GameObject::Create("Level");
        // A component added to an active object wakes at once. Keeping the root inactive holds the
        // set-up back until its fields are filled in.
        root->SetActive(false);
        auto* level = root->AddComponent<LevelConnector>();
        level->levelBiomID = biom;
        level->isUsingRoulette = roulette;
        level->levelStartPoint = start;
        level->levelFinishPoint = finish;
        level->levelDeepSystem = deep;
        level->useOffsetCamera = true;
        level->animationCurveOffsetCameraHeight = Curve::Linear(0, 0, 1, 2);
        level->startPosOffset = 20;
        level->endPosOffset = 200;
        // Both are null unless the test has created snow surfaces first, so the other tests also
        // cover a level without snow.
        level->snowTracksA = snowA;
        level->snowTracksB = snowB;
        // Here the level wakes and does its wiring, so globals such as levelOfGame must be set
        // before LoadLevel is called.
        root->SetActive(true);
        return level;
    }

    GameObject* vehicle = nullptr;
    PlayerController* player = nullptr;
    FinishPath* path = nullptr;
    CameraSoftMove* rig = nullptr;
    Camera* camera = nullptr;
    PeopleBiomColor* crowd = nullptr;
    LevelDeepSystem* deep = nullptr;
    Transform* start = nullptr;
    Transform* finish = nullptr;
    SnowTracks* snowA = nullptr;
    SnowTracks* snowB = nullptr;
};

TEST_F(LevelConnectorTest, WakingLevelWiresThePlayerRigPathBarAndCamera) {
    ASSERT_TRUE(player);
    // Level 3 is raced alone, which is why calculateBot is expected to be false below; level 10 in
    // the next test gives the opposite.
    GlobalVariables::levelOfGame = 3;
    LoadLevel(1, true);

    EXPECT_TRUE(player->init);
    EXPECT_EQ(player->levelDeepSystem, deep);
    for (GameObject* wheel : player->GetWheelsObj()) EXPECT_TRUE(wheel);
    EXPECT_TRUE(RaceFlags::usingRouletteInFinish);
    EXPECT_TRUE(path->init);
    EXPECT_EQ(path->start.get(), start->gameObject());
    EXPECT_EQ(path->finish.get(), finish->gameObject());
    EXPECT_FLOAT_EQ(path->distance, 250);
    EXPECT_FALSE(path->calculateBot);
    EXPECT_TRUE(rig->levelOffsetCurveCalculate);
    EXPECT_FLOAT_EQ(rig->startLevelOffsetPosotion, 20);
    // The base fixture emptied the log before this fixture's constructor ran, so errors from
    // loading the vehicle template count here too.
    EXPECT_EQ(Log::ErrorCount(), 0) << ErrorLines();
}

TEST_F(LevelConnectorTest, OpponentLevelMeasuresTheOpponentToo) {
    // Level 10 is raced against the opponent. No bot vehicle is created: the level number alone
    // must switch the measuring on.
    GlobalVariables::levelOfGame = 10;
    LoadLevel(0, false);
    EXPECT_FALSE(RaceFlags::usingRouletteInFinish);
    EXPECT_TRUE(path->calculateBot);
}

TEST_F(LevelConnectorTest, LavaBiomDimsTheCrowdAndReddensTheSky) {
    GlobalVariables::levelOfGame = 9;
    LoadLevel(PeopleBiomColor::LavaBiom, false);
    // The lava biome gives the crowd 1.8, while biome 2 below gives 2.5, so the second call also
    // shows that a biome replaces the values of the one before.
    EXPECT_FLOAT_EQ(crowd->materialsPeople[0]->GetFloat("_Intensity"), 1.8f);
    EXPECT_NEAR(RenderSettings::fogColor.r, 0.245283f, 1e-6f);
    EXPECT_NEAR(camera->backgroundColor.g, 0.204f, 1e-6f);

    crowd->SetColorPeopleBiom(2);
    EXPECT_FLOAT_EQ(crowd->materialsPeople[0]->GetFloat("_Intensity"), 2.5f);
    EXPECT_NEAR(RenderSettings::fogColor.g, 0.9216f, 1e-6f);
    EXPECT_NEAR(camera->backgroundColor.a, 0, 1e-6f);
}

TEST_F(LevelConnectorTest, LevelWithoutAnyRigStillLoads) {
    GameObject::Destroy(vehicle);
    GameObject::Destroy(path->gameObject());
    // The frame lets both Destroy calls take effect before the level wakes. The camera and the
    // crowd remain; the vehicle and the path bar are what the level has to do without.
    world.Frame(1.0f / 60);
    GlobalVariables::levelOfGame = 2;
    LoadLevel(0, false);
    EXPECT_EQ(Log::ErrorCount(), 0) << ErrorLines();
}

TEST_F(LevelConnectorTest, SnowSurfacesGetThePlayersWheelsAndTheOpponentsOnOpponentLevelsOnly) {
    ASSERT_TRUE(player);
    std::string error;
    GameObject* botVehicle = Templates::Instantiate("vehicles/BotVehicle", nullptr, &error);
    ASSERT_TRUE(botVehicle) << error;
    auto* bot = botVehicle->GetComponent<BotController>();
    ASSERT_TRUE(bot);
    // The bot vehicle stands in the world during both passes, so the level number, and not the
    // bot's presence, must decide whether the snow follows it.
    for (auto [level, withBot] : {std::pair{10, true}, std::pair{11, false}}) {
        GlobalVariables::levelOfGame = level;
        // Fresh surfaces for each pass: those from level 10 already have initBot set and would
        // spoil the check for level 11.
        snowA = GameObject::Create("SnowA")->AddComponent<SnowTracks>();
        snowB = GameObject::Create("SnowB")->AddComponent<SnowTracks>();
        LoadLevel(2, false);
        for (SnowTracks* snow : {snowA, snowB}) {
            EXPECT_TRUE(snow->initPlayer) << level;
            EXPECT_EQ(snow->carObj.get(), vehicle) << level;
            // The wheels must arrive in the player's own order, slot by slot, not merely as the
            // same set.
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(snow->wheelsObjPlayer[i].get(), player->GetWheelsObj()[i]) << level;
            EXPECT_EQ(snow->initBot, withBot) << level;
            EXPECT_EQ(snow->botObj.get(), withBot ? botVehicle : nullptr) << level;
            if (withBot) {
                EXPECT_EQ(snow->wheelsObjBot[2].get(), bot->GetWheelsObj()[2]) << level;
            }
        }
    }
    EXPECT_EQ(Log::ErrorCount(), 0) << ErrorLines();
}

// level, bonus level, bonus with opponent -> raced against the opponent
using RaceCase = std::tuple<int, bool, bool, bool>;
// Builds its own small level in the test, so it needs the base world but not the vehicle, camera
// and crowd of LevelConnectorTest.
class RaceKind : public LevelWorldTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(RaceKind, VariantsFollowTheRace) {
    auto [level, bonus, withBot, pvp] = GetParam();
    GlobalVariables::levelOfGame = level;
    RaceFlags::bonusLevelGame = bonus;
    RaceFlags::bonusWithOpponent = withBot;
    // Checked before any scenery exists, so a wrong race kind shows up apart from a wrong choice
    // of variant.
    EXPECT_EQ(LevelConnector::RaceWithOpponent(), pvp);

    // Three separate empty meshes: comparing their addresses tells which one a renderer ended up
    // with.
    auto single = std::make_shared<Mesh>(), wide = std::make_shared<Mesh>(), placed = std::make_shared<Mesh>();
    GameObject* root = GameObject::Create("Level");
    // As in LoadLevel, the components stay asleep until their meshes and offsets are set, and
    // choose their variant when the root is switched on.
    root->SetActive(false);
    GameObject* gate = GameObject::Create("Gate", root->transform());
    gate->AddComponent<MeshRenderer>()->mesh = placed;
    auto* ab = gate->AddComponent<LevelABObject>();
    ab->meshForSingleGame = single;
    ab->meshForPvPGame = wide;
    GameObject* water = GameObject::Create("Water", root->transform());
    water->AddComponent<MeshRenderer>()->mesh = placed;
    water->AddComponent<TransformWaterByRace>()->waterForPvP = wide;
    GameObject* lane = GameObject::Create("Lane", root->transform());
    lane->transform()->SetLocalPosition({30, 0, 0});
    // No positions are given: the component itself must supply the sideways shift of 7.75 in z and
    // leave x at 30.
    lane->AddComponent<LevelABOffset>()->autoOffset = true;
    GameObject* fixed = GameObject::Create("Fixed", root->transform());
    auto* offset = fixed->AddComponent<LevelABOffset>();
    offset->positionForSingleGame = {0, -80, 0};
    offset->positionForPvPGame = {0, 0, 7.75f};
    root->SetActive(true);

    // Levels 0 and 1 keep the gate and both offsets as placed. The water check needs no such
    // condition, since no case pairs those levels with an opponent.
    const bool variants = level > 1;
    auto* gateMesh = gate->GetComponent<MeshRenderer>()->mesh.get();
    EXPECT_EQ(gateMesh, !variants ? placed.get() : pvp ? wide.get() : single.get());
    EXPECT_EQ(water->GetComponent<MeshRenderer>()->mesh.get(), pvp ? wide.get() : placed.get());
    EXPECT_FLOAT_EQ(lane->transform()->position().z, variants && pvp ? 7.75f : 0);
    EXPECT_FLOAT_EQ(lane->transform()->position().x, 30);
    // Level 11, raced alone, moves this object to (0, -80, 0); level 10, with the opponent, to (0,
    // 0, 7.75); level 1 leaves it at the origin.
    EXPECT_FLOAT_EQ(fixed->transform()->position().y, !variants || pvp ? 0 : -80);
    EXPECT_FLOAT_EQ(fixed->transform()->position().z, variants && pvp ? 7.75f : 0);
}

// The last two cases show that a bonus race goes by its own flag and not by the level number:
// level 10 normally has an opponent, but as a bonus without one it counts as raced alone.
INSTANTIATE_TEST_SUITE_P(Levels, RaceKind,
                         ::testing::Values(RaceCase{10, false, false, true}, RaceCase{11, false, false, false},
                                           RaceCase{5, false, false, true}, RaceCase{1, false, false, false},
                                           RaceCase{0, false, false, false},
                                           // the drag race with the opponent, the arcade bonus without
                                           RaceCase{7, true, true, true}, RaceCase{10, true, false, false}));

}  // namespace
