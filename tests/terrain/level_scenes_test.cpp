// Every generated level scene as content: it loads and runs its first second without an error
// line, carries one set-up wired to its own points and mud floor, and puts its finish zone in the
// order the finish expects.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "finish/finish.h"
#include "finish/finish_listener.h"
#include "finish/finish_save.h"
#include "level_fixture.h"
#include "platform/physics/box_collider.h"
#include "terrain/level_connector.h"
#include "vehicle/level_deep_system.h"

namespace {

std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MUDLINE_CONTENT_DIR) + "/scenes")) {
        std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem.rfind("Level", 0) == 0) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class LevelScene : public LevelWorldTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelScene, LoadsAndRunsWithoutErrors) {
    const std::string& name = GetParam();
    // Numbered levels run as themselves (opponent variants on every fifth); the random group as level 20.
    GlobalVariables::levelOfGame = name.find("_R") != std::string::npos ? 20 : std::stoi(name.substr(name.size() - 2));
    std::string error;
    ASSERT_TRUE(SceneManager::LoadScene(name, LoadSceneMode::Additive, &error)) << error;
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(Log::ErrorCount(), 0) << ErrorLines();

    auto connectors = world.FindObjectsOfType<LevelConnector>();
    ASSERT_EQ(connectors.size(), 1u);
    LevelConnector* level = connectors[0];
    ASSERT_TRUE(level->levelStartPoint && level->levelFinishPoint && level->levelDeepSystem);
    EXPECT_GE(level->levelBiomID, 0);
    EXPECT_LE(level->levelBiomID, 3);
    EXPECT_GE(level->levelFinishPoint->position().x - level->levelStartPoint->position().x, 200);

    auto* line = world.FindObjectOfType<Finish>();
    auto* listener = world.FindObjectOfType<FinishListener>();
    auto* save = world.FindObjectOfType<FinishSave>();
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->transform()->position().x, level->levelFinishPoint->position().x, 0.01f);
    if (level->isUsingRoulette) {
        // The drum names the prize; a stop detector would open the window before it.
        EXPECT_FALSE(listener || save);
        ASSERT_NE(world.FindPath("Roulette"), nullptr);
    } else {
        ASSERT_TRUE(listener && save);
        EXPECT_LT(line->transform()->position().x, listener->transform()->position().x);
        EXPECT_LT(listener->transform()->position().x, save->transform()->position().x);
        EXPECT_NE(world.FindPath("RewardPoints"), nullptr);
        // The boost takes the car's drag away and the stop detector's entry brakes it again: the car
        // that waits for the needle game (its nose up to about 10 m past the line) must enter the
        // detector after the launch, and the detector must reach the wall that ends the run-out.
        const float xf = line->transform()->position().x;
        auto* watched = listener->GetComponent<BoxCollider>();
        GameObject* wall = world.FindPath("StopWall");
        ASSERT_TRUE(watched && wall && wall->GetComponent<BoxCollider>());
        const float listenFrom = listener->transform()->position().x - watched->size.x / 2 - xf;
        const float listenTo = listener->transform()->position().x + watched->size.x / 2 - xf;
        const float wallAt = wall->transform()->position().x - wall->GetComponent<BoxCollider>()->size.x / 2 - xf;
        EXPECT_GE(listenFrom, 12);
        EXPECT_NEAR(listenTo, wallAt, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, LevelScene, ::testing::ValuesIn(LevelNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(LevelList, HasFortyLevelsARandomGroupAndTheAlternativeList) {
    std::vector<std::string> names = LevelNames();
    auto count = [&](const std::string& prefix) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    EXPECT_GE(count("Level_R"), 5);
    EXPECT_GE(count("LevelB_"), 40);
    EXPECT_GE(count("Level_") - count("Level_R"), 40);
}

}  // namespace
