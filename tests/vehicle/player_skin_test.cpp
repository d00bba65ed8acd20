/*
 * Loads the garage's real body, wheel and engine templates onto a bare rig and checks that each
 * selection gives the right parts, fitted in the right place. A test writes the selection into the
 * global variables and calls one of the skin setters, which read it from there. Replaced bodies
 * and engine parts disappear in the next frame, so tests that load several run a frame in between.
 * Two suites take tables of selections, including ones outside the catalogue, and other tests
 * sweep the whole garage for texture mapping, triangle budget and sounds.
 */
#include "vehicle/player_skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "audio/engine_layer_set.h"
#include "audio/engine_sound.h"
#include "core/global_variables.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "garage/setting_shop_customize.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/services/paintable_texture.h"
#include "vehicle/boby_skin_parameter.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/car_demolish.h"
#include "vehicle/damageable_item.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/upgradeable_car.h"
#include "vehicle/wheels_morph.h"

namespace {

// A bare rig (rigid body, four mounts with a visual wheel each, spray and wheel morph) loading the
// shipped body and wheel templates.
class PlayerSkinTest : public ::testing::Test {
protected:
    // Templates name their component types as text, so each type must be registered before the
    // first one is loaded. This runs once per suite while the statics are reset after each test,
    // so the registrations have to survive that reset. The parameterised suites inherit it and
    // register the same names again.
    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        TypeRegistry::Register<PaintableTexture>("PaintableTexture");
        TypeRegistry::Register<BobySkinParameter>("BobySkinParameter");
        TypeRegistry::Register<BodyDestroyer>("BodyDestroyer");
        TypeRegistry::Register<DamageableItem>("DamageableItem");
        TypeRegistry::Register<UpgradeableCar>("UpgradeableCar");
        TypeRegistry::Register<CarDemolish>("CarDemolish");
        TypeRegistry::Register<EngineLayerSet>("EngineLayerSet");
    }
    PlayerSkinTest() {
        Log::SetEcho(false);
        // Emptied so that the error counts checked later cover this test alone.
        Log::Clear();
        SceneBuilder::SetTemplateDirectory(MUDLINE_CONTENT_DIR "/templates");
        GameObject* rig = GameObject::Create("PlayerVehicle");
        rig->AddComponent<Rigidbody>();
        skin = rig->AddComponent<PlayerSkin>();
        skin->particleSpraySystem = rig->AddComponent<ParticleSpraySystem>();
        morph = rig->AddComponent<WheelsMorph>();
        // In the order of skin->wheels: front left, front right, rear left, rear right. The morph
        // gets the same renderers as the skin, so both act on one set of wheels.
        MeshRenderer** holders[] = {&morph->carWheelFL, &morph->carWheelFR, &morph->carWheelRL, &morph->carWheelRR};
        for (int i = 0; i < 4; ++i) {
            skin->wheelsBase[i] = GameObject::Create("Wheel" + std::to_string(i), rig->transform());
            skin->wheels[i] = GameObject::Create("Visual", skin->wheelsBase[i]->transform())->AddComponent<MeshRenderer>();
            *holders[i] = skin->wheels[i];
        }
        skin->standartSkin = GameObject::Create("StandartSkin", rig->transform());
        // Comes last, once the rig is wired: Init looks up what the rig carries, as the engine
        // sound test shows by calling it again after adding a component.
        skin->Init();
    }
    ~PlayerSkinTest() override { Statics::ResetAll(); }

    void Select(int group, int index) {
        GlobalVariables::currentSkinGroupCar = group;
        GlobalVariables::currentSkinCar = index;
    }

    World world;
    PlayerSkin* skin = nullptr;
    WheelsMorph* morph = nullptr;
};

// A selection with the body it must load and half the distance between left and right wheels.
struct BodyCase {
    int group;
    int index;
    const char* body;
    float halfTrack;
};

class PlayerSkinBodies : public PlayerSkinTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(PlayerSkinBodies, LoadsTheSelectedBodyAndFitsTheMounts) {
    Select(GetParam().group, GetParam().index);
    skin->SetBodySkin();
    ASSERT_NE(skin->currentBody, nullptr);
    EXPECT_EQ(skin->currentBody->name, GetParam().body);
    EXPECT_EQ(skin->currentBody->transform()->localPosition(), Vector3(0, -2.25f, 0));
    auto* parameter = skin->currentBody->GetComponent<BobySkinParameter>();
    ASSERT_NE(parameter, nullptr);
    float w = GetParam().halfTrack;
    // The left wheels sit at -w and the right ones at +w. Their positions along the car come from
    // the body's own parameter, so a longer body moves its axles without a change here.
    EXPECT_EQ(skin->wheelsBase[0]->transform()->localPosition(), Vector3(-w, -0.85f, parameter->front));
    EXPECT_EQ(skin->wheelsBase[3]->transform()->localPosition(), Vector3(w, -0.85f, parameter->rear));
    ASSERT_NE(skin->bodyDestroyer, nullptr);
    EXPECT_TRUE(skin->bodyDestroyer->init);
    EXPECT_EQ(skin->bodyDestroyer->itemIndex.size(), 5u);
    EXPECT_EQ(skin->bodyDestroyer->car, skin->GetComponent<Rigidbody>());
    EXPECT_NE(skin->upgradeableCar, nullptr);
    EXPECT_NE(skin->particleSpraySystem->smokeParticleL, nullptr);
    // A template that loads with a missing type or asset may still look right, so the log must be
    // free of errors too. The last message is printed as a hint.
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Peek().empty() ? "" : Log::Peek().back().text);
}

INSTANTIATE_TEST_SUITE_P(Garage, PlayerSkinBodies,
                         ::testing::Values(BodyCase{0, 0, "Body_DodgeTruck", 1.65f}, BodyCase{0, 7, "Body_Niva", 1.65f},
                                           BodyCase{1, 0, "Body_Storm", 1.65f}, BodyCase{1, 6, "Body_Bat", 1.65f},
                                           BodyCase{2, 2, "Body_MegaTruck", 1.85f},
                                           BodyCase{2, 7, "Body_UAZ", 1.65f},
                                           BodyCase{3, 0, "Body_DodgeTruck", 1.65f},   // no such group
                                           BodyCase{1, 8, "Body_DodgeTruck", 1.65f}));  // no such index

TEST_F(PlayerSkinTest, EveryBodyOfTheGarageLoadsCleanly) {
    for (int group = 0; group < 3; ++group) {
        for (int index = 0; index < 8; ++index) {
            Select(group, index);
            skin->SetBodySkin();
            ASSERT_NE(skin->currentBody, nullptr) << group << "/" << index;
            // The loaded object has to carry the name its selection maps to, so a body that
            // quietly fell back to the default would fail here.
            EXPECT_EQ(skin->currentBody->name, PlayerSkin::BodyResourceName(group, index));
            EXPECT_NE(skin->currentBody->GetComponentInChildren<PaintableTexture>(), nullptr);
            // Lets the replaced body go before the next one is loaded.
            world.Frame(1.0f / 60);
        }
    }
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Peek().empty() ? "" : Log::Peek().back().text);
}

// The dirt brush maps a touch to the texture over the body's box seen from the side: the body and
// every part sharing its painted material must lay their texture on the same way, or one splat
// shows as a dark blotch in the same corner of every face.
TEST_F(PlayerSkinTest, EveryBodysPaintedPartsLayTheirTextureOnFromTheSide) {
    for (int group = 0; group < 3; ++group)
        for (int index = 0; index < 8; ++index) {
            Select(group, index);
            skin->SetBodySkin();
            ASSERT_NE(skin->currentBody, nullptr);
            const std::string name = skin->currentBody->name;
            auto* own = skin->currentBody->GetComponent<MeshRenderer>();
            auto* parameter = skin->currentBody->GetComponent<BobySkinParameter>();
            ASSERT_TRUE(own && own->mesh && parameter) << name;
            // The box is that of the body's own mesh and is used for the other parts too.
            // Measuring a part against its own box would stretch the whole texture over it.
            const Vector3 lo = own->mesh->bounds().min(), size = own->mesh->bounds().max() - lo;
            std::vector<MeshRenderer*> painted = parameter->obj;
            // A copy of the list, so that adding the body itself leaves the parameter unchanged.
            painted.push_back(own);
            for (MeshRenderer* part : painted) {
                ASSERT_TRUE(part && part->mesh) << name;
                const Mesh& m = *part->mesh;
                // Checked first, because the loop below reads both arrays with one index.
                ASSERT_EQ(m.uv.size(), m.vertices.size()) << name << "/" << part->gameObject()->name;
                for (size_t i = 0; i < m.vertices.size(); ++i) {
                    // Across the texture runs the length of the car, up it runs the height: a
                    // vertex halfway along the body's box needs 0.5. The x coordinate is ignored,
                    // so left and right sides share the same paint.
                    ASSERT_NEAR(m.uv[i].x, (m.vertices[i].z - lo.z) / size.z, 2e-3f) << name << "/" << part->gameObject()->name << " vertex " << i;
                    ASSERT_NEAR(m.uv[i].y, (m.vertices[i].y - lo.y) / size.y, 2e-3f) << name << "/" << part->gameObject()->name << " vertex " << i;
                }
            }
            world.Frame(1.0f / 60);
        }
}

// A race draws two cars: each body with every upgrade shown, the biggest engine part and four of
// the biggest wheels stays within a budget the software renderer draws in its frame.
TEST_F(PlayerSkinTest, EveryBodyWithItsWheelsStaysWithinTheTriangleBudget) {
    // The largest wheel and the largest engine are found first and then charged to each body, so
    // the budget holds for any combination. With a wheel of 500 triangles and an engine of 400,
    // for example, 3600 would be left for the body.
    int wheel = 0, engine = 0;
    for (int id = 0; id < 7; ++id) {
        auto mesh = WheelsMorph::TemplateMesh(id, false);
        ASSERT_NE(mesh, nullptr);
        wheel = std::max(wheel, mesh->triangleCount());
    }
    for (int e = 1; e <= 8; ++e) {
        GameObject* part = Templates::Instantiate("engines/Engine" + std::to_string(e));
        ASSERT_NE(part, nullptr);
        int triangles = 0;
        // Passing true includes inactive children, so hidden parts count as well. A renderer
        // without a mesh adds nothing.
        for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>(true)) triangles += r->mesh ? r->mesh->triangleCount() : 0;
        engine = std::max(engine, triangles);
        GameObject::DestroyImmediate(part);
    }
    for (int group = 0; group < 3; ++group)
        for (int index = 0; index < 8; ++index) {
            Select(group, index);
            skin->SetBodySkin();
            ASSERT_NE(skin->currentBody, nullptr);
            int body = 0;
            for (MeshRenderer* r : skin->currentBody->GetComponentsInChildren<MeshRenderer>(true))
                body += r->mesh ? r->mesh->triangleCount() : 0;
            EXPECT_LE(body + engine + 4 * wheel, 6000) << skin->currentBody->name << ": body " << body << ", engine " << engine
                                                       << ", wheel " << wheel;
            world.Frame(1.0f / 60);
        }
}

TEST_F(PlayerSkinTest, ANewBodyReplacesTheOldOne) {
    Select(0, 1);
    skin->SetBodySkin();
    GameObject* first = skin->currentBody;
    Select(1, 2);
    skin->SetBodySkin();
    // The old body is still being removed when SetBodySkin returns, so the lookups by name wait
    // for a frame.
    world.Frame(1.0f / 60);
    EXPECT_NE(skin->currentBody, first);
    EXPECT_EQ(skin->transform()->Find("Body_Ford250"), nullptr);
    EXPECT_NE(skin->transform()->Find("Body_Taxi"), nullptr);
}

// A wheel selection and the mesh id it maps to. Ids run on through the groups: group 0 has 0 to 2,
// group 1 has 3 and 4, group 2 has 5 and 6. A selection outside these gives 0.
struct WheelCase {
    int group;
    int index;
    int id;
};

class PlayerSkinWheels : public PlayerSkinTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(PlayerSkinWheels, GivesAllFourWheelsTheSelectedMesh) {
    GlobalVariables::currentSkinGroupWheels = GetParam().group;
    GlobalVariables::currentSkinWheels = GetParam().index;
    EXPECT_EQ(PlayerSkin::WheelMeshId(GetParam().group, GetParam().index), GetParam().id);
    skin->SetWheelsSkin();
    ASSERT_NE(skin->wheels[0]->mesh, nullptr);
    // Compared as pointers: the four wheels share one mesh instead of holding equal copies.
    for (MeshRenderer* wheel : skin->wheels) EXPECT_EQ(wheel->mesh, skin->wheels[0]->mesh);
    // The burn starts from this wheel type's own pair.
    EXPECT_EQ(morph->baseMesh->vertexCount(), skin->wheels[0]->mesh->vertexCount());
    // Blending from the whole to the burnt shape pairs vertices by index, so both meshes need the
    // same number.
    EXPECT_EQ(morph->morphMesh->vertexCount(), morph->baseMesh->vertexCount());
}

INSTANTIATE_TEST_SUITE_P(Garage, PlayerSkinWheels,
                         ::testing::Values(WheelCase{0, 0, 0}, WheelCase{0, 2, 2}, WheelCase{0, 5, 0},
                                           WheelCase{1, 0, 3}, WheelCase{1, 1, 4}, WheelCase{1, 2, 0},
                                           WheelCase{2, 0, 5}, WheelCase{2, 1, 6}, WheelCase{2, 2, 0},
                                           WheelCase{4, 0, 0}));

TEST_F(PlayerSkinTest, EachWheelTypeHasItsOwnShape) {
    for (int id = 0; id < 7; ++id) {
        auto smooth = WheelsMorph::TemplateMesh(id, false);
        auto burnt = WheelsMorph::TemplateMesh(id, true);
        ASSERT_NE(smooth, nullptr);
        ASSERT_NE(burnt, nullptr);
        // Every pair must match in vertex count to be blended, and the burnt wheel must be lower,
        // so that burning visibly wears it down.
        EXPECT_EQ(smooth->vertexCount(), burnt->vertexCount()) << "wheel " << id + 1;
        EXPECT_LT(burnt->bounds().extents.y, smooth->bounds().extents.y);
    }
}

TEST_F(PlayerSkinTest, ConfiguredWheelMeshesWinOverTheTemplates) {
    // Field names count from 1 while ids count from 0: group 1, index 0 is id 3, which reads
    // wheel_4_mesh.
    skin->wheel_4_mesh = MeshFactory::Box({1, 1, 1});
    GlobalVariables::currentSkinGroupWheels = 1;
    GlobalVariables::currentSkinWheels = 0;
    skin->SetWheelsSkin();
    EXPECT_EQ(skin->wheels[2]->mesh, skin->wheel_4_mesh);
}

TEST_F(PlayerSkinTest, UpgradeVisualsFollowTheSelectedBodysLevel) {
    Select(0, 0);
    skin->SetBodySkin();
    Transform* rack = skin->currentBody->transform()->Find("Upgrades/RoofRack");
    ASSERT_NE(rack, nullptr);
    EXPECT_FALSE(rack->gameObject()->activeSelf());
    // Index 0 is the level of the body selected above. Changing it does nothing by itself: the
    // rack appears when UpdateUpgradeable applies it to the body already loaded.
    SettingShopCustomize::carBasicUpgradeIndex[0] = 2;
    skin->UpdateUpgradeable();
    EXPECT_TRUE(rack->gameObject()->activeSelf());
    // Puts the level back for whatever reads the catalogue next.
    SettingShopCustomize::ResetCatalogue();
}

// Every engine of the garage looks and sounds its own: its part stands on whatever body is fitted,
// the opponent's body carries none, and the rig's engine sound takes the engine's layer set.
TEST_F(PlayerSkinTest, EachEngineShowsItsOwnPartOnTheBodyAndPlaysItsOwnSound) {
    GameObject* layers = GameObject::Create("EngineSound", skin->transform());
    EngineSound* sound = skin->gameObject()->AddComponent<EngineSound>();
    AudioSource** sources[] = {&sound->engineIdle, &sound->lowOn, &sound->medOn, &sound->highOn};
    for (AudioSource** source : sources) *source = GameObject::Create("Layer", layers->transform())->AddComponent<AudioSource>();
    // Cleared so that the assertion below proves that Init found the component by itself.
    skin->engineSound = nullptr;
    skin->Init();
    ASSERT_EQ(skin->engineSound, sound);

    struct EngineCase {
        int group, index;
        const char* part;
    };
    // Eight engines in groups of three, three and two. The last two rows lie outside the catalogue
    // and must fall back to Engine1.
    const EngineCase engines[] = {{0, 0, "Engine1"}, {0, 1, "Engine2"}, {0, 2, "Engine3"}, {1, 0, "Engine4"},
                                  {1, 1, "Engine5"}, {1, 2, "Engine6"}, {2, 0, "Engine7"}, {2, 1, "Engine8"},
                                  {2, 2, "Engine1"}, {3, 0, "Engine1"}};
    // Each layer set is reduced to four values read from its curves. The ten rows make eight
    // different entries, because the two fallback rows repeat the sound of Engine1.
    std::set<std::tuple<float, float, float, float>> sounds;
    Select(0, 0);
    skin->SetBodySkin();
    for (const EngineCase& e : engines) {
        SCOPED_TRACE(std::string(e.part) + " at " + std::to_string(e.group) + "/" + std::to_string(e.index));
        GlobalVariables::currentSkinGroupEngine = e.group;
        GlobalVariables::currentSkinEngine = e.index;
        skin->UpdateUpgradeable();
        // Lets the previous part go, so that the mount holds exactly one child.
        world.Frame(1.0f / 60);
        Transform* mount = skin->currentBody->transform()->Find("EngineMount");
        ASSERT_NE(mount, nullptr);
        ASSERT_EQ(mount->childCount(), 1);
        // The part is found by name, so a template that loads under the wrong engine is caught
        // even if the count is right.
        EXPECT_EQ(mount->GetChild(0)->gameObject()->name, e.part);
        sounds.insert({sound->lowPitchCurve.Evaluate(0), sound->highPitchCurve.Evaluate(1), sound->lowVolCurve.Evaluate(0.3f),
                       sound->highVolCurve.Evaluate(1)});
    }
    EXPECT_EQ(sounds.size(), 8u) << "the eight engines' layer sets differ";

    // A new body takes the engine that is on; the opponent's takes none.
    Select(2, 4);
    skin->SetBodySkin();
    world.Frame(1.0f / 60);
    Transform* mount = skin->currentBody->transform()->Find("EngineMount");
    ASSERT_NE(mount, nullptr);
    ASSERT_EQ(mount->childCount(), 1);
    EXPECT_EQ(mount->GetChild(0)->gameObject()->name, "Engine1");
    // Marks the body as the opponent's, which takes its engine part off. The part is gone after
    // the next frame.
    skin->upgradeableCar->SetUpgradeable(true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(mount->childCount(), 0);
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Peek().empty() ? "" : Log::Peek().back().text);
}

TEST_F(PlayerSkinTest, BodyResetRestoresItsParts) {
    Select(0, 0);
    skin->SetBodySkin();
    BodyDestroyer* destroyer = skin->bodyDestroyer;
    // The next lines imitate a crash: the list of parts is emptied, and the bumper is cut loose
    // and left to physics.
    destroyer->itemIndex.clear();
    Transform* bumper = destroyer->bamper->transform();
    // Read while the bumper is still attached, because a local position is relative to the parent
    // and would mean something else once it is detached.
    Vector3 start = bumper->localPosition();
    bumper->SetParent(nullptr);
    destroyer->bamper->isKinematic = false;
    skin->SetBodyDestroyerReset();
    // All five parts are listed again. The bumper must also be back under the body, in its old
    // place and kinematic, or physics would pull it off the car.
    EXPECT_EQ(destroyer->itemIndex.size(), 5u);
    EXPECT_EQ(bumper->parent(), skin->currentBody->transform());
    EXPECT_EQ(bumper->localPosition(), start);
    EXPECT_TRUE(destroyer->bamper->isKinematic);
}

}  // namespace
