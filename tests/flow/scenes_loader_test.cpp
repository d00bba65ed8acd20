/*
 * Checks how a level number becomes a scene name and how the loaders swap scenes behind the
 * loading screen. A load request first shows the screen through its animator, waits for the show
 * time, unloads the scene named in currentSceneName, loads the new one and then hides the screen.
 * Both loaders share that name, so each can remove what the other put up. Probe scenes record
 * their Awake and OnDestroy calls in SceneProbe::calls, which is how the tests prove the order.
 * Time passes only through Frames and FramesUntil.
 */
#include "flow/scenes_loader.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/ab_testing.h"
#include "core/global_variables.h"
#include "flow/bonus_scene_loader.h"
#include "flow/loading_scene_screen.h"
#include "platform/engine/random.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "scene_files_fixture.h"
#include "ui/show_hide_window_animator.h"

namespace {

using ::testing::ElementsAre;

// Numbers start at 1 and are not padded: Names("Level_", 30) gives Level_1 to Level_30. Tests that
// expect Level_01 overwrite the first entry themselves.
std::vector<std::string> Names(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The main scene's loaders: the level loader and the bonus loader sharing one loading screen that
// needs half a second to appear.
class ScenesLoaderTest : public SceneFilesTest {
protected:
    // The scenes are written before anything can ask for them, and only these four exist, so a
    // test that really loads must stay with these names. Tests that only choose a name may use any
    // list.
    void SetUp() override {
        SceneFilesTest::SetUp();
        for (const char* name : {"Level_01", "Level_02", "BonusLevel_01", "BonusLevel_02"}) WriteProbeScene(name);

        GameObject* screenObject = GameObject::Create("LoadingScreen");
        group = screenObject->AddComponent<CanvasGroup>();
        animator = screenObject->AddComponent<ShowHideWindowAnimator>();
        animator->windowGroup = group;
        animator->timeForShowWindow = 0.5f;
        screen = screenObject->AddComponent<LoadingSceneScreen>();
        screen->windowsAnimator = animator;
        screen->progressBar = screenObject->AddComponent<Image>();

        GameObject* loaders = GameObject::Create("Loaders");
        loaders->SetActive(false);  // configured before they wake, as a scene file would
        loader = loaders->AddComponent<ScenesLoader>();
        loader->loadingSceneScreen = screen;
        loader->basicSceneName = {"Level_01", "Level_02"};
        bonus = loaders->AddComponent<BonusSceneLoader>();
        bonus->loadingSceneScreen = screen;
        bonus->mainSceneLoader = loader;
        // Waking comes last, when both loaders have their screen, the level list is filled and the
        // animator holds its 0.5 seconds. A later test reads that time back as the loader's
        // timerOpenLoadingScreen.
        loaders->SetActive(true);
        Frames(1);
        GlobalVariables::levelOfGame = 1;
    }
    bool Loaded(const char* name) const { return SceneManager::GetSceneByName(name) != nullptr; }

    CanvasGroup* group = nullptr;
    ShowHideWindowAnimator* animator = nullptr;
    LoadingSceneScreen* screen = nullptr;
    ScenesLoader* loader = nullptr;
    BonusSceneLoader* bonus = nullptr;
};

// Level n takes entry n - 1. Past the end, the random group is used if it is switched on,
// otherwise the last entry; level 0 gives the first entry.
TEST_F(ScenesLoaderTest, ChoosesFromTheListTheRandomGroupOrTheLastEntry) {
    struct Case {
        int level;
        bool randomGroup;
        const char* lightLevel;
        const char* scene;  // null: a random pick
    };
    // Level 30 is still inside the list of 30, so the random flag does not matter there, while 31
    // is outside and does. Light "A" switches to the 15 LevelB_ scenes, where level 16 is already
    // past the end and gives LevelB_15.
    const Case cases[] = {
        {1, false, "", "Level_01"},    {30, false, "", "Level_30"},   {31, false, "", "Level_30"},
        {99, false, "", "Level_30"},   {0, false, "", "Level_01"},    {31, true, "", nullptr},
        {30, true, "", "Level_30"},    {1, false, "A", "LevelB_01"},  {3, false, "B", "Level_3"},
        {16, false, "A", "LevelB_15"},
    };
    loader->basicSceneName = Names("Level_", 30);
    loader->basicSceneName[0] = "Level_01";
    loader->basicSceneNameChangeBiom = Names("LevelB_", 15);
    loader->basicSceneNameChangeBiom[0] = "LevelB_01";
    loader->randomSceneName = Names("Level_R", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " light " + c.lightLevel);
        GlobalVariables::levelOfGame = c.level;
        loader->useScenesOfRandomGroup = c.randomGroup;
        ABTesting::lightLevel = c.lightLevel;
        std::string chosen = loader->GetSceneName();
        // GetSceneName also stores its choice, so the getter must agree with it without choosing
        // again, which matters most for the random case.
        EXPECT_EQ(loader->GetCurrentSceneName(), chosen);
        if (c.scene) EXPECT_EQ(chosen, c.scene);
        else EXPECT_EQ(chosen.rfind("Level_R", 0), 0u) << chosen;
    }
}

TEST_F(ScenesLoaderTest, RandomPicksNeverRepeatThePreviousOne) {
    Random::InitState(7);
    loader->randomSceneName = Names("Level_R", 5);
    loader->useScenesOfRandomGroup = true;
    // Level 40 lies far beyond the two entries set up by the fixture, so each call goes to the
    // random group.
    GlobalVariables::levelOfGame = 40;
    int previous = 0;  // as at launch: the first pick is never the first entry
    for (int i = 0; i < 200; ++i) {
        loader->GetSceneName();
        // A fatal check, because the next comparison uses the same index and a repeated pick makes
        // the rest of the run meaningless.
        ASSERT_NE(loader->previousRandomSceneID, previous) << "pick " << i;
        EXPECT_EQ(loader->currentSceneName, loader->randomSceneName[loader->previousRandomSceneID]);
        previous = loader->previousRandomSceneID;
    }
}

// With one entry a new pick can't differ from the previous one, so the no-repeat rule has to give
// way instead of looping for ever.
TEST_F(ScenesLoaderTest, ShortRandomGroupsAndEmptyListsDoNotHang) {
    GlobalVariables::levelOfGame = 5;
    loader->useScenesOfRandomGroup = true;
    loader->randomSceneName = {"Level_R1"};
    EXPECT_EQ(loader->GetSceneName(), "Level_R1");
    EXPECT_EQ(loader->GetSceneName(), "Level_R1");
    loader->randomSceneName.clear();
    // With no random scenes left, level 5 falls back to the last entry of the two-entry list.
    EXPECT_EQ(loader->GetSceneName(), "Level_02");

    loader->basicSceneName.clear();
    loader->useScenesOfRandomGroup = false;
    EXPECT_EQ(loader->GetSceneName(), "");
    // An empty list returns an empty name but leaves the stored name alone, so the scene that is
    // up can still be unloaded by name later.
    EXPECT_EQ(loader->currentSceneName, "Level_02");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ScenesLoader-GetSceneName-Scene list is empty"));
}

TEST_F(ScenesLoaderTest, LoadWaitsForTheScreenToAppearThenClosesIt) {
    EXPECT_FLOAT_EQ(loader->timerOpenLoadingScreen, 0.5f);
    loader->LoadCurrentScene();
    EXPECT_TRUE(animator->showWindow);
    Frames(27);  // under the half second the screen needs
    EXPECT_TRUE(SceneProbe::calls.empty());
    // Together with the 27 frames before, this brackets the start of the load: not before the
    // screen is up, and at most ten frames later.
    int frames = FramesUntil([&] { return Loaded("Level_01"); }, 10);
    ASSERT_GT(frames, 0);
    EXPECT_THAT(SceneProbe::calls, ElementsAre("Level_01:Awake"));
    Frames(1);  // the sequence sees the load done in its next step
    EXPECT_TRUE(animator->hideWindow);
    Frames(30);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(loader->currentSceneName, "Level_01");
}

// With the loading screen off there is no wait, so one frame is enough for the first load and two
// for an unload followed by a load. The animator must never be asked to show the window.
TEST_F(ScenesLoaderTest, WithoutTheScreenLoadsStartAtOnceAndNothingShows) {
    loader->useLoadingScreen = false;
    loader->LoadCurrentScene();
    Frames(1);
    EXPECT_TRUE(Loaded("Level_01"));
    EXPECT_FALSE(animator->showWindow);
    EXPECT_EQ(group->alpha, 0);

    GlobalVariables::levelOfGame = 2;
    loader->LoadNextScene();
    Frames(2);
    EXPECT_THAT(SceneProbe::calls, ElementsAre("Level_01:Awake", "Level_01:OnDestroy", "Level_02:Awake"));
    EXPECT_FALSE(animator->showWindow);
}

TEST_F(ScenesLoaderTest, NextSceneUnloadsTheOldLevelBeforeLoadingTheNew) {
    loader->LoadCurrentScene();
    ASSERT_GT(FramesUntil([&] { return Loaded("Level_01"); }, 60), 0);
    // Cleared so that the exact match below covers only the swap and not the first load.
    SceneProbe::calls.clear();

    GlobalVariables::levelOfGame = 2;
    loader->LoadNextScene();
    Frames(27);
    EXPECT_TRUE(Loaded("Level_01"));  // the screen is still appearing
    ASSERT_GT(FramesUntil([&] { return Loaded("Level_02"); }, 10), 0);
    EXPECT_THAT(SceneProbe::calls, ElementsAre("Level_01:OnDestroy", "Level_02:Awake"));
    EXPECT_FALSE(Loaded("Level_01"));
    EXPECT_EQ(loader->currentSceneName, "Level_02");
}

// The level number stays 1 throughout, so the return from the bonus scene loads Level_01 again.
TEST_F(ScenesLoaderTest, BonusSceneReplacesTheLevelAndIsReplacedOnTheNextReturn) {
    loader->LoadCurrentScene();
    ASSERT_GT(FramesUntil([&] { return Loaded("Level_01"); }, 60), 0);
    SceneProbe::calls.clear();

    bonus->LoadBonusScene("DragRacing");
    ASSERT_GT(FramesUntil([&] { return Loaded("BonusLevel_02"); }, 60), 0);
    EXPECT_THAT(SceneProbe::calls, ElementsAre("Level_01:OnDestroy", "BonusLevel_02:Awake"));
    // The bonus loader writes its scene into the main loader. Without that, LoadNextScene would
    // try to unload Level_01, which is gone, and the bonus scene would stay loaded.
    EXPECT_EQ(loader->currentSceneName, "BonusLevel_02");

    SceneProbe::calls.clear();
    loader->LoadNextScene();
    ASSERT_GT(FramesUntil([&] { return Loaded("Level_01"); }, 60), 0);
    EXPECT_THAT(SceneProbe::calls, ElementsAre("BonusLevel_02:OnDestroy", "Level_01:Awake"));
    EXPECT_EQ(SceneManager::sceneCount(), 2);  // the test's own scene and the level
}

TEST_F(ScenesLoaderTest, BonusNamesMapToTheirScenesAndAnUnknownOneKeepsTheLast) {
    struct Case {
        const char* name;
        const char* scene;
    };
    // The order of the rows matters. "Weekend" has no scene of its own, as the next test shows,
    // and keeps the BonusLevel_01 chosen by "Arcade"; the last row likewise keeps the scene of
    // "DragRacing".
    const Case cases[] = {{"Arcade", "BonusLevel_01"}, {"Weekend", "BonusLevel_01"}, {"DragRacing", "BonusLevel_02"},
                          {"", "BonusLevel_02"}};
    bonus->useLoadingScreen = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bonus->LoadBonusScene(c.name);
        EXPECT_EQ(bonus->bonusSceneName, c.scene);
        ASSERT_GT(FramesUntil([&] { return Loaded(c.scene); }, 10), 0);
    }
}

// With no earlier bonus scene to fall back on, an unknown name must stop before the screen is
// shown.
TEST_F(ScenesLoaderTest, UnknownFirstBonusNameChangesNothing) {
    bonus->LoadBonusScene("Weekend");
    // Longer than the wait for the screen, so a load that was wrongly started would have become
    // visible by now.
    Frames(40);
    EXPECT_EQ(bonus->bonusSceneName, "");
    EXPECT_FALSE(animator->showWindow);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "BonusSceneLoader-LoadBonusScene-Bonus level name is not standart"));
}

}  // namespace
