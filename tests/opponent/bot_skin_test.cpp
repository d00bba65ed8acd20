/*
 * Checks which body and wheels the opponent gets at a given level and how they are fitted to its
 * rig. The draws are static and are sampled alone under a fixed seed. The fitting tests build a
 * rig by hand, let the skin load the shipped templates onto it, and then read the parents, layers,
 * mounts and meshes. The component types have to be registered before the first template is
 * loaded, and the skin's references filled before Init.
 */
#include "opponent/bot_skin.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "opponent/bot_controller.h"
#include "opponent/opponent_types.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/engine/weak.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/services/paintable_texture.h"
#include "vehicle/boby_skin_parameter.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/car_demolish.h"
#include "vehicle/damageable_item.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/upgradeable_car.h"
#include "vehicle/wheels_morph.h"

namespace {

TEST(BotSkinDraws, BodiesAndWheelsFollowTheLevel) {
    struct Case {
        int level;
        std::set<std::string> bodies;
        std::set<int> meshes;
    };
    // The level 5 body is missing from this set on purpose of the comparison: at level 30 it must
    // not be drawn any more.
    const std::set<std::string> allBodies = {"Body_DodgeTruck", "Body_Ford250", "Body_NissanTruck", "Body_VWJuke",
                                             "Body_SportSimple", "Body_Chevrolet1950", "Body_Storm", "Body_Lincoln",
                                             "Body_Taxi", "Body_GMC", "Body_CVV", "Body_Fiat"};
    for (const Case& c : {Case{0, {"Body_DodgeTruck"}, {1}}, Case{1, {"Body_DodgeTruck"}, {1}},
                          Case{5, {"Body_Jeep"}, {1, 2, 3}}, Case{30, allBodies, {1, 2, 3, 4, 5, 6}}}) {
        // A fixed seed makes every run draw the same sequence, so a rare body cannot make the test
        // fail now and then.
        Random::InitState(11);
        std::set<std::string> bodies;
        std::set<int> meshes;
        for (int draw = 0; draw < 600; ++draw) {
            bodies.insert(BotSkin::DrawBody(c.level));
            meshes.insert(BotSkin::DrawWheelMesh(c.level));
        }
        // Equal sets mean two things: nothing outside the list was drawn, and everything in it
        // came up at least once in the 600 draws.
        EXPECT_EQ(bodies, c.bodies) << "level " << c.level;
        EXPECT_EQ(meshes, c.meshes) << "level " << c.level;
    }
}

// A bare opponent rig loading the shipped body and wheel templates.
class BotSkinTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The templates name their components by type, so the names
    // given here must match those in the template files.
    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterOpponentTypes();
        TypeRegistry::Register<PaintableTexture>("PaintableTexture");
        TypeRegistry::Register<BobySkinParameter>("BobySkinParameter");
        TypeRegistry::Register<BodyDestroyer>("BodyDestroyer");
        TypeRegistry::Register<DamageableItem>("DamageableItem");
        TypeRegistry::Register<UpgradeableCar>("UpgradeableCar");
        TypeRegistry::Register<CarDemolish>("CarDemolish");
    }
    // The world is a member and so exists before this body runs, which the objects created here
    // depend on.
    BotSkinTest() {
        Log::SetEcho(false);
        SceneBuilder::SetTemplateDirectory(MUDLINE_CONTENT_DIR "/templates");
        rig = GameObject::Create("BotVehicle");
        rig->AddComponent<Rigidbody>();
        bot = rig->AddComponent<BotController>();
        skin = rig->AddComponent<BotSkin>();
        skin->botController = bot;
        skin->particleSpraySystem = rig->AddComponent<ParticleSpraySystem>();
        for (int i = 0; i < 4; ++i) {
            // Each wheel is a chain of three: the mount, the visual wheel with the renderer, and a
            // splash object below it. The layer test later looks at the last two.
            skin->wheelsBase[i] = GameObject::Create("Wheel" + std::to_string(i), rig->transform());
            skin->wheels[i] = GameObject::Create("Visual", skin->wheelsBase[i]->transform())->AddComponent<MeshRenderer>();
            GameObject::Create("Splash", skin->wheels[i]->transform());
        }
        // The plain body the rig shows until SetBodySkin puts a drawn one in its place.
        skin->standartSkin = GameObject::Create("StandartSkin", rig->transform());
        skin->Init();
    }
    // The body of a destructor runs before the members are destroyed, so the statics are reset
    // while the world still exists.
    ~BotSkinTest() override { Statics::ResetAll(); }

    World world;
    GameObject* rig = nullptr;
    BotController* bot = nullptr;
    BotSkin* skin = nullptr;
};

TEST_F(BotSkinTest, TheFifthLevelBodyGoesOnTheOpponentsLayers) {
    GlobalVariables::levelOfGame = 5;
    // A weak reference can be asked after the object is destroyed; a raw pointer would be left
    // dangling by SetBodySkin.
    Weak<GameObject> standart(skin->currentBody);
    skin->SetBodySkin();
    // One frame passes so that a destroy put off to the end of a frame has happened too.
    world.Frame(1.0f / 60);
    EXPECT_EQ(standart.get(), nullptr) << "the body shown before goes";
    GameObject* body = skin->currentBody;
    ASSERT_NE(body, nullptr);
    // Compares the beginning of the name, so a suffix added to a created object does no harm.
    EXPECT_EQ(body->name.rfind("Body_Jeep", 0), 0u) << body->name;
    EXPECT_EQ(body->transform()->parent(), rig->transform());
    EXPECT_EQ(body->transform()->localPosition(), Vector3(0, -2.25f, 0));
    EXPECT_EQ(body->tag, "Bot");
    EXPECT_EQ(body->layer, 18);
    Transform* t = body->transform();
    // Without children the loop below would check nothing and still pass.
    ASSERT_GT(t->childCount(), 0);
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        // The layers alternate by depth: 18 on the body, 21 on its children and 18 again on
        // theirs.
        EXPECT_EQ(child->gameObject()->layer, 21) << child->gameObject()->Path();
        for (int j = 0; j < child->childCount(); ++j) EXPECT_EQ(child->GetChild(j)->gameObject()->layer, 18);
    }
    EXPECT_EQ(bot->carBody, body);
    for (int i = 0; i < 4; ++i) {
        Vector3 mount = skin->wheelsBase[i]->transform()->localPosition();
        // The mounts were created without a position, so these offsets come from the fitted body.
        // Even indices sit at negative x and odd ones at positive x.
        EXPECT_FLOAT_EQ(mount.x, i % 2 == 0 ? -1.65f : 1.65f);
        EXPECT_FLOAT_EQ(mount.y, -0.85f);
    }
}

TEST_F(BotSkinTest, WheelsGetOneDrawnMeshOnTheWheelLayer) {
    GlobalVariables::levelOfGame = 1;
    skin->SetWheelsSkin();
    for (MeshRenderer* wheel : skin->wheels) {
        // The mesh is drawn once for the whole car, so all four wheels must share it.
        EXPECT_EQ(wheel->mesh, skin->wheels[0]->mesh);
        EXPECT_EQ(wheel->gameObject()->layer, 19);
        EXPECT_EQ(wheel->transform()->GetChild(0)->gameObject()->layer, 19);
    }
    // Rules out the case where both sides of the next comparison are null and therefore equal.
    EXPECT_NE(skin->wheels[0]->mesh, nullptr);
    EXPECT_EQ(skin->wheels[0]->mesh, skin->wheel_1_mesh) << "level 1 always gets mesh 1";
}

}  // namespace
