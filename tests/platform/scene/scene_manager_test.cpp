/*
 * Checks how SceneManager loads, activates, replaces and unloads scenes, and what it reports when
 * a load fails. Each test asks for a fixture scene by name, moves the world on with Step, then
 * reads the outcome from the returned operation, from the world's objects and from probeCalls, the
 * list the Probe components write to. Asynchronous work advances only during a frame, so the
 * number of steps is part of what is tested. The tests in the second half deal with contentError,
 * which keeps the first failed asynchronous load.
 */
#include <gmock/gmock.h>

#include "scene_test_types.h"

namespace {

using ::testing::ElementsAre;

class SceneManagerTest : public SceneTest {
protected:
    // The limit is static and outlives the fixture object, so TearDown has to put a value back for
    // the tests that follow. Three objects a frame makes the eight objects of Track take three
    // frames: 3, 6, then 8.
    void SetUp() override { SceneManager::objectsPerFrame = 3; }
    void TearDown() override { SceneManager::objectsPerFrame = 200; }
};

TEST_F(SceneManagerTest, AsyncLoadSpreadsOverFramesAndWakesAtActivation) {
    auto op = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Additive);
    EXPECT_EQ(op->progress, 0);
    std::vector<float> seen;
    // The cap of ten steps ends the loop even if the operation never finishes, and the size check
    // below then fails instead of the test hanging.
    while (!op->isDone && seen.size() < 10) {
        Step();
        seen.push_back(op->progress);
        if (!op->isDone) {
            // Objects built in the earlier frames stay asleep: no hook may run until the frame
            // that finishes the load.
            EXPECT_TRUE(probeCalls.empty());
        }
    }
    // Eight objects, three a frame.
    ASSERT_EQ(seen.size(), 3u);
    // Building counts for the first 0.9 of the progress: 3 of 8 objects give 0.3375 and 6 of 8
    // give 0.675. The third frame builds the last two and activates the scene as well, so it goes
    // straight to 1 and 0.9 is never seen.
    EXPECT_FLOAT_EQ(seen[0], 0.9f * 3 / 8);
    EXPECT_FLOAT_EQ(seen[1], 0.9f * 6 / 8);
    EXPECT_EQ(seen[2], 1.0f);
    // Awake and OnEnable run as a pair for one object before the next object gets its turn. No
    // Start is in the list yet; it belongs to the following frame.
    EXPECT_THAT(probeCalls, ElementsAre("Start:Awake", "Start:OnEnable", "Finish:Awake", "Finish:OnEnable", "Flag:Awake",
                                        "Flag:OnEnable"));
    probeCalls.clear();
    Step();
    EXPECT_THAT(probeCalls, ElementsAre("Start:Start", "Finish:Start", "Flag:Start"));
    EXPECT_NE(SceneManager::GetSceneByName("Track"), nullptr);
    EXPECT_TRUE(op->error.empty());
}

TEST_F(SceneManagerTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = SceneManager::LoadSceneAsync("Track");
    op->allowSceneActivation = false;
    // Track needs only three frames, so after ten the load can be short of done only because
    // activation is held back.
    Step(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(probeCalls.empty());
    // The objects are built by now, but Find does not return them before the scene is activated.
    EXPECT_EQ(GameObject::Find("Start"), nullptr);
    op->allowSceneActivation = true;
    // One frame is enough here because nothing is left to build, only the activation.
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("Start"), nullptr);
}

TEST_F(SceneManagerTest, AdditiveKeepsOtherScenesAndSingleReplacesThem) {
    ASSERT_NE(SceneManager::LoadScene("Menu", LoadSceneMode::Single), nullptr);
    ASSERT_NE(SceneManager::LoadScene("Track", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was, so Menu is still active although Track
    // came later.
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
    EXPECT_NE(world->FindPath("Menu"), nullptr);

    probeCalls.clear();
    ASSERT_NE(SceneManager::LoadScene("Garage", LoadSceneMode::Single), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Garage");
    EXPECT_EQ(world->FindPath("Menu"), nullptr);
    EXPECT_EQ(world->FindPath("Start"), nullptr);
    // The list was cleared just before the load, so its first entry shows that the old scene
    // starts to go before any probe of the new one wakes.
    EXPECT_EQ(probeCalls.front(), "Menu:OnDisable");
}

TEST_F(SceneManagerTest, SingleLoadFromTheStartSceneLeavesOneScene) {
    // No scene has been loaded yet, so this object lands in the scene the world starts with. A
    // single load has to remove that scene too, or the count would be 2.
    GameObject::Create("Loose");
    ASSERT_NE(SceneManager::LoadScene("Menu"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(world->FindPath("Loose"), nullptr);
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjects) {
    ASSERT_NE(SceneManager::LoadScene("Track", LoadSceneMode::Additive), nullptr);
    // This frame lets the Start hooks run, so that the clear below drops them and only the hooks
    // of the unload remain.
    Step();
    probeCalls.clear();
    auto op = SceneManager::UnloadSceneAsync("Track");
    Step(5);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetSceneByName("Track"), nullptr);
    EXPECT_EQ(world->FindPath("Start"), nullptr);
    // Roots go last to first, each subtree disabled before it is destroyed.
    EXPECT_THAT(probeCalls, ElementsAre("Finish:OnDisable", "Flag:OnDisable", "Finish:OnDestroy", "Flag:OnDestroy",
                                        "Start:OnDisable", "Start:OnDestroy"));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadSurvivesASingleLoad) {
    ASSERT_NE(SceneManager::LoadScene("Menu"), nullptr);
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>();
    GameObject::DontDestroyOnLoad(keeper);
    auto op = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Single);
    Step(5);
    ASSERT_TRUE(op->isDone);
    // The same pointer must come back: the object is moved to the persistent scene, not copied
    // into it.
    EXPECT_EQ(world->FindPath("Keeper"), keeper);
    EXPECT_EQ(keeper->scene(), world->persistentScene());
    EXPECT_EQ(world->FindPath("Menu"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Track");
    // Neither the move to the persistent scene nor the single load may switch the object off on
    // the way.
    EXPECT_EQ(std::count(probeCalls.begin(), probeCalls.end(), "Keeper:OnDisable"), 0);
}

TEST_F(SceneManagerTest, AsyncLoadOfABrokenFileFailsWithOneError) {
    auto op = SceneManager::LoadSceneAsync("BadRef");
    Step(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_THAT(op->error, ::testing::HasSubstr("field 'target': no object at path 'Car/Missing'"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    // The object that holds the bad reference is itself valid, yet it must not stay behind: a
    // failed load leaves nothing of the scene in the world.
    EXPECT_EQ(world->FindPath("Car"), nullptr);
    EXPECT_EQ(world->GetScene("BadRef"), nullptr);
}

}  // namespace

namespace {

// One scene that cannot be loaded, with the start of the error it must give.
struct FailedLoad {
    const char* scene;
    const char* line;  // how the error begins, after the fixture folder
};

// GoogleTest finds this overload by its argument type and uses it to print the parameter. Without
// it the struct would be shown as raw bytes, that is, as pointer values.
void PrintTo(const FailedLoad& c, std::ostream* os) { *os << c.scene; }

// Built on SceneTest directly, so the limit of three objects a frame set by SceneManagerTest does
// not apply here.
class ContentErrorTest : public SceneTest, public ::testing::WithParamInterface<FailedLoad> {};

// Whoever loads a scene asynchronously only waits for it to be done: the failure is the scene
// manager's content error, logged once, and the run is meant to end on it.
TEST_P(ContentErrorTest, AFailedAsyncLoadIsTheContentErrorLoggedOnce) {
    const FailedLoad& c = GetParam();
    // The first content error is kept, so one left over from before would hide the error this test
    // is about.
    ASSERT_EQ(SceneManager::contentError(), "");
    auto op = SceneManager::LoadSceneAsync(c.scene);
    Step(3);
    ASSERT_TRUE(op->isDone);
    EXPECT_THAT(op->error, ::testing::StartsWith(Fixture("scenes/") + c.line));
    EXPECT_EQ(SceneManager::contentError(), op->error);
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, op->error));
    EXPECT_EQ(world->GetScene(c.scene), nullptr);
}

// The four cases fail at different points: parsing the text, opening the file, finding the
// component type and resolving a reference. The lambda names each test after its scene, so scene
// names here must be unique and made of characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Loads, ContentErrorTest,
    ::testing::Values(FailedLoad{"Broken", "Broken.json:3:18: not valid JSON: syntax error"},
                      FailedLoad{"Nowhere", "Nowhere.json: cannot open the file"},
                      FailedLoad{"UnknownType", "UnknownType.json: object 'Yard/Shed': unknown component type 'Windmill'"},
                      FailedLoad{"BadRef", "BadRef.json: object 'Car': component 'Settings', field 'target': no object "
                                           "at path 'Car/Missing'"}),
    [](const auto& info) { return std::string(info.param.scene); });

TEST_F(SceneManagerTest, TheFirstContentErrorStaysAndARepeatIsNotLoggedAgain) {
    // All three loads are requested before the first step, so the second BadRef load is already
    // waiting when the first one fails.
    auto first = SceneManager::LoadSceneAsync("BadRef");
    auto again = SceneManager::LoadSceneAsync("BadRef");
    auto other = SceneManager::LoadSceneAsync("UnknownType");
    Step(5);
    ASSERT_TRUE(first->isDone && again->isDone && other->isDone);
    EXPECT_EQ(again->error, first->error);
    EXPECT_THAT(SceneManager::contentError(), ::testing::HasSubstr("BadRef.json"));
    // The repeat is the same line; a different failure is a line of its own.
    EXPECT_EQ(Log::ErrorCount(), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Windmill"));
}

TEST_F(SceneManagerTest, WhatLoadsAndWhatIsNotContentLeaveNoContentError) {
    auto good = SceneManager::LoadSceneAsync("Track");
    // Garage was never loaded, so this operation finishes with an error and accounts for the
    // single logged line. It is a wrong request, not bad content, and contentError must stay
    // empty.
    auto unload = SceneManager::UnloadSceneAsync("Garage");
    Step(5);
    ASSERT_TRUE(good->isDone && unload->isDone);
    EXPECT_THAT(unload->error, ::testing::HasSubstr("not loaded"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    // A load at once hands its failure to the caller, which decides (the app's start scene).
    std::string error;
    EXPECT_EQ(SceneManager::LoadScene("BadRef", LoadSceneMode::Additive, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SceneManager::contentError(), "");
}

}  // namespace
