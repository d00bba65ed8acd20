/*
 * Checks the text that LevelInGame writes for the current level, both when asked directly and when
 * it follows the level by itself. The fixture puts the counter and its Text on one object; tests
 * change GlobalVariables::levelOfGame and compare the shown string.
 */
#include "ui/level_in_game.h"

#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace {

class LevelInGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        GameObject* go = GameObject::Create("LevelCounter");
        counter = go->AddComponent<LevelInGame>();
        counter->levelCounter = go->AddComponent<Text>();
    }
    void TearDown() override { Statics::ResetAll(); }
    const std::string& shown() const { return counter->levelCounter->text; }

    World world;
    LevelInGame* counter = nullptr;
};

TEST_F(LevelInGameTest, TextByLevelAndOptions) {
    struct Case {
        int level;
        bool beforeOrAfter;
        bool addFewLevels;
        const char* text;
    };
    // beforeOrAfter puts the word in front when true and behind when false. addFewLevels raises
    // the shown number by 10, so level 3 reads 13 and level 7 reads 17.
    const Case cases[] = {
        {1, true, false, "Level 1"},
        {3, true, true, "Level 13"},
        {7, false, false, "7 Level"},
        {7, false, true, "17 Level"},
    };
    world.Frame(1.0f / 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GlobalVariables::levelOfGame = c.level;
        counter->beforeOrAfter = c.beforeOrAfter;
        counter->addFewLevels = c.addFewLevels;
        counter->UpdateLevelNumber();
        EXPECT_EQ(shown(), c.text);
    }
}

TEST_F(LevelInGameTest, AutomaticUpdateOnlyCountsUp) {
    GlobalVariables::levelOfGame = 5;
    // Set before the first frame; without it the counter does not follow later changes, as the
    // next test shows.
    counter->automaticUpdateCounter = true;
    world.Frame(1.0f / 60);
    EXPECT_EQ(shown(), "Level 5");
    GlobalVariables::levelOfGame = 6;
    world.Frame(1.0f / 60);
    EXPECT_EQ(shown(), "Level 6");
    // A lower level is ignored and the text stays at 6.
    GlobalVariables::levelOfGame = 2;
    world.Frame(1.0f / 60);
    EXPECT_EQ(shown(), "Level 6");
}

TEST_F(LevelInGameTest, WithoutAutomaticUpdateTheNumberWaitsForARedraw) {
    GlobalVariables::levelOfGame = 5;
    world.Frame(1.0f / 60);
    GlobalVariables::levelOfGame = 6;
    world.Frame(1.0f / 60);
    EXPECT_EQ(shown(), "Level 5");
    // SetBonus blanks the text.
    counter->SetBonus();
    EXPECT_EQ(shown(), "");
    // The global level is 6 by now, yet 5 comes back: FillLevelCounter redraws the number the
    // counter already holds and does not read the global again.
    counter->FillLevelCounter();
    EXPECT_EQ(shown(), "Level 5");
}

}  // namespace
