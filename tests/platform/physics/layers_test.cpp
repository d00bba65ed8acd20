/*
 * Loads layer names and the collision matrix from JSON and checks what Layers and Physics then
 * report. One test reads the game's real content file, so renumbering a layer there fails here;
 * the other feeds in a bad file and expects no change at all.
 */
#include <fstream>

#include "platform/engine/layers.h"
#include "platform/physics/physics_fixture.h"

namespace {

class LayersTest : public PhysicsTest {
protected:
    // Runs before the base fixture's destructor, so the names are reset ahead of its own clean-up.
    ~LayersTest() override { Layers::Reset(); }
};

TEST_F(LayersTest, TheContentFileNamesTheGameLayersAndFillsTheMatrix) {
    std::string error;
    ASSERT_TRUE(Physics::LoadLayers(std::string(MUDLINE_CONTENT_DIR) + "/physics/layers.json", error)) << error;
    EXPECT_EQ(Layers::NameToLayer("DetachedParts"), 15);
    EXPECT_EQ(Layers::NameToLayer("Bot"), 18);
    EXPECT_EQ(Layers::NameToLayer("BotParts"), 21);
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(15, 18));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(18, 15)) << "the matrix is symmetric";
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(20, 20));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(15, 0)) << "detached parts land on the track";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(20, 0));
    // A set bit in a layer's mask stands for a layer it collides with, so an ignored pair leaves
    // the bit clear.
    EXPECT_EQ(Physics::CollisionMask(15) & (1 << 18), 0);
}

TEST_F(LayersTest, ABadFileChangesNothingAndSaysWhere) {
    Physics::IgnoreLayerCollision(3, 4);
    std::string path = ::testing::TempDir() + "bad_layers.json";
    // Layer 9 is valid by itself; the fault is the unknown name in the ignore list. "Mud" must not
    // be registered either, so the whole file is checked before anything is applied.
    std::ofstream(path) << R"({"layers": {"9": "Mud"}, "ignore": {"Mud": ["Nowhere"]}})";
    std::string error;
    EXPECT_FALSE(Physics::LoadLayers(path, error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_NE(error.find("Nowhere"), std::string::npos);
    EXPECT_EQ(Layers::NameToLayer("Mud"), -1);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 4));
}

}  // namespace
