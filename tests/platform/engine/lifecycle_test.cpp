/*
 * Pins down the order in which a World calls component hooks, and how time is fed to them. Probe
 * components append "label:Hook" to a shared list, the tests drive frames by hand through
 * World::Frame, and the list is compared with the exact sequence expected. Because the list is
 * global, tests clear it between phases so that a check sees only the hooks since the last clear.
 * Other tests read the recorded frame deltas and the fixed step count instead.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

using ::testing::ElementsAre;

// Shared by the probes and by the routine in one test; SetUp empties it, since it outlives each
// fixture.
std::vector<std::string> calls;

// Records each hook as "label:Hook".
class Probe : public Component {
public:
    explicit Probe(std::string label = "p", int order = 0) : label_(std::move(label)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Time::deltaTime is global and differs between fixed steps and the frame, so it is
        // sampled here, while Update runs.
        updateDeltas.push_back(Time::deltaTime);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::vector<float> updateDeltas;
    int fixedCount = 0;

private:
    void Note(const char* hook) {
        if (std::string(hook) == "FixedUpdate") ++fixedCount;
        calls.push_back(label_ + ":" + hook);
    }
    std::string label_;
    int order_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        calls.clear();
    }
    // One frame long enough for exactly one fixed step.
    void StepOnce() { world.Frame(0.02f); }
    // GameObject::Create takes no world, yet what it makes can be found through this one, so the
    // fixture must hold it before a test creates objects.
    World world;
};

TEST_F(LifecycleTest, ActiveObjectGetsAwakeAndOnEnableAtCreationAndStartBeforeItsFirstStep) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    EXPECT_THAT(calls, ElementsAre("a:Awake", "a:OnEnable"));
    calls.clear();
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    GameObject* go = GameObject::Create("A");
    // Built by hand so that it can be disabled before it is attached; AddComponent<Probe> on an
    // active object would have run OnEnable at once.
    auto probe = std::make_unique<Probe>("a");
    probe->SetEnabled(false);
    Probe* p = static_cast<Probe*>(go->AddComponent(std::move(probe)));
    EXPECT_THAT(calls, ElementsAre("a:Awake"));
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("a:Awake"));
    calls.clear();
    // Enabling runs OnEnable at once but not Awake again; Start waits for the next frame and comes
    // before that frame's fixed step.
    p->SetEnabled(true);
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, FrameRunsFixedUpdateThenUpdateThenRoutinesThenLateUpdate) {
    GameObject* go = GameObject::Create("A");
    Probe* p = go->AddComponent<Probe>("a");
    StepOnce();
    // The lambda captures nothing, which matters: its closure is gone at the end of this
    // statement, while the coroutine it returned goes on and would be left with dangling captures.
    p->StartRoutine([]() -> Routine {
        for (;;) {
            co_await Wait::Frames(1);
            calls.push_back("routine");
        }
    }());
    // Drops the hooks of the first frame and anything noted while the routine was starting, so
    // that one steady frame is compared.
    calls.clear();
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("a:FixedUpdate", "a:Update", "routine", "a:LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveGetsNothingUntilActivated) {
    GameObject* go = GameObject::Create("A");
    // Deactivated before it has a child or components, so both probes are added under an inactive
    // parent and owe their Awake until the object is activated.
    go->SetActive(false);
    GameObject* child = GameObject::Create("B", go->transform());
    go->AddComponent<Probe>("a");
    child->AddComponent<Probe>("b");
    StepOnce();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    // Activation finishes one object before the next: the parent gets Awake and OnEnable, then the
    // child. It does not run both Awakes first.
    EXPECT_THAT(calls, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"));
    calls.clear();
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("a:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
                                   "a:LateUpdate", "b:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingASubtreeDisablesItAndReactivatingEnablesWithoutAwake) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    child->AddComponent<Probe>("c");
    StepOnce();
    calls.clear();
    root->SetActive(false);
    // The child's own flag stays true; only the state that takes its parents into account turns
    // false. That is why reactivating the root is enough to bring the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_THAT(calls, ElementsAre("c:OnDisable"));
    calls.clear();
    StepOnce();
    EXPECT_TRUE(calls.empty());
    root->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("c:OnEnable"));
    calls.clear();
    StepOnce();
    // Start is missing because it ran in the first frame; it runs once in a component's life, not
    // at each enabling.
    EXPECT_THAT(calls, ElementsAre("c:FixedUpdate", "c:Update", "c:LateUpdate"));
}

// Destroys at the end of the frame: hooks of the frame still run, OnDisable then OnDestroy.
class Destroyer : public Component {
public:
    GameObject* victim = nullptr;
    void Update() override {
        GameObject::Destroy(victim);
        // Read straight after the Destroy call: the victim must still answer and still hold its
        // Probe, as removal waits for the end of the frame.
        victimStillThere = !victim->IsDestroyed() && victim->GetComponent<Probe>() != nullptr;
    }
    bool victimStillThere = false;
};

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Probe>("v");
    auto* destroyer = GameObject::Create("Killer")->AddComponent<Destroyer>();
    destroyer->victim = victim;
    StepOnce();
    EXPECT_TRUE(destroyer->victimStillThere);
    // v:LateUpdate after the Destroy call made in Update is the proof that the rest of the frame
    // still reaches the victim.
    EXPECT_THAT(calls, ElementsAre("v:Awake", "v:OnEnable", "v:Start", "v:FixedUpdate", "v:Update", "v:LateUpdate",
                                   "v:OnDisable", "v:OnDestroy"));
    EXPECT_EQ(world.FindPath("Victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyOfAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    Probe* p = go->AddComponent<Probe>("a");
    StepOnce();
    calls.clear();
    // Called between frames, so the component still gets the whole next frame before it goes. The
    // pointer p must not be used after that step.
    Component::Destroy(p);
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.FindPath("A"), go);
}

TEST_F(LifecycleTest, DestroyImmediateOfAnObjectQueuedForDestroyIsSafe) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    GameObject::Destroy(go);
    // The object is already queued when it is destroyed at once. OnDisable and OnDestroy must
    // appear only once, and the following frame must not handle the queued entry again. Start
    // never ran, so it is absent.
    GameObject::DestroyImmediate(go);
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"));
}

class Spawner : public Component {
public:
    void Update() override {
        // The pointer doubles as a guard: without it each frame would spawn another probe and the
        // second frame's list would grow.
        if (!spawned) spawned = GameObject::Create("Spawned")->AddComponent<Probe>("s");
    }
    Probe* spawned = nullptr;
};

TEST_F(LifecycleTest, ComponentMadeMidFrameStartsNextFrame) {
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    StepOnce();
    // The object is made during Update, so it gets Awake and OnEnable at once but not even the
    // LateUpdate of that frame.
    EXPECT_THAT(calls, ElementsAre("s:Awake", "s:OnEnable"));
    calls.clear();
    StepOnce();
    EXPECT_THAT(calls, ElementsAre("s:Start", "s:FixedUpdate", "s:Update", "s:LateUpdate"));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    // Created out of order on purpose: -5 runs before 0 and 0 before 10, while the two probes with
    // 0 keep the order in which they were created.
    GameObject::Create("A")->AddComponent<Probe>("late", 10);
    GameObject::Create("B")->AddComponent<Probe>("first", 0);
    GameObject::Create("C")->AddComponent<Probe>("early", -5);
    GameObject::Create("D")->AddComponent<Probe>("second", 0);
    StepOnce();
    std::vector<std::string> updates;
    for (const std::string& c : calls)
        if (c.ends_with(":Update")) updates.push_back(c);
    EXPECT_THAT(updates, ElementsAre("early:Update", "first:Update", "second:Update", "late:Update"));
}

TEST_F(LifecycleTest, TimeScaleZeroStillUpdatesWithZeroDeltaButStopsFixedSteps) {
    Probe* p = GameObject::Create("A")->AddComponent<Probe>("a");
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(p->fixedCount, 0);
    ASSERT_EQ(p->updateDeltas.size(), 10u);
    for (float dt : p->updateDeltas) EXPECT_EQ(dt, 0.0f);
    // Unscaled time ignores the scale and still advances by ten frames of 1/60 s.
    EXPECT_FLOAT_EQ(Time::unscaledTime, 10.0f / 60);
}

TEST_F(LifecycleTest, FiftyFixedStepsPerSixtyFramesOfASixtiethOfASecond) {
    Probe* p = GameObject::Create("A")->AddComponent<Probe>("a");
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    // Sixty frames add up to 1 s, and 1 / 0.02 = 50 steps. Frames are shorter than a step, so some
    // frames run none and the remainder must carry over without rounding a step away.
    EXPECT_EQ(p->fixedCount, 50);
    EXPECT_NEAR(Time::time, 1.0f, 1e-5);
}

TEST_F(LifecycleTest, LongFrameIsCappedAtAThirdOfASecond) {
    Probe* p = GameObject::Create("A")->AddComponent<Probe>("a");
    world.Frame(2.0f);
    ASSERT_EQ(p->updateDeltas.size(), 1u);
    // Without the cap a 2 s frame would ask for 100 fixed steps; with it both the delta and the
    // step count follow from 1/3 s.
    EXPECT_FLOAT_EQ(p->updateDeltas[0], 1.0f / 3);
    EXPECT_EQ(p->fixedCount, 16);  // 0.333 s of 0.02 s steps
}

TEST_F(LifecycleTest, FixedUpdateSeesTheFixedStepAsDeltaTime) {
    struct Reader : Component {
        // No real delta is negative, so -1 would show that FixedUpdate never ran.
        float seen = -1;
        void FixedUpdate() override { seen = Time::deltaTime; }
    };
    Reader* r = GameObject::Create("A")->AddComponent<Reader>();
    // 0.05 s holds two steps of 0.02 s. During them deltaTime is the step; after the frame it must
    // be back to the frame's own length.
    world.Frame(0.05f);
    EXPECT_FLOAT_EQ(r->seen, 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
}

}  // namespace
