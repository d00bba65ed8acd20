/*
 * Checks how coroutines and delayed calls started on a component advance with the world's frames,
 * and what ends them. The tests start routines on a Host, step the world by sixtieths of a second,
 * then compare the steps that the routines recorded. Timed waits and delayed calls follow scaled
 * time, while frame waits count frames. Deactivating the object ends its routines but leaves its
 * delayed calls pending.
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

// Holds routines; the routines write into steps.
class Host : public Component {
public:
    std::vector<std::string> steps;

    Routine AfterSeconds(float seconds) {
        steps.push_back("begin");
        co_await Wait::Seconds(seconds);
        steps.push_back("done");
    }
    Routine Child() {
        steps.push_back("child begin");
        co_await Wait::Frames(1);
        steps.push_back("child end");
    }
    Routine Parent() {
        steps.push_back("parent begin");
        co_await Child();
        steps.push_back("parent end");
    }
    Routine Ticker() {
        for (;;) {
            co_await Wait::Frames(1);
            steps.push_back("tick");
        }
    }
    // A coroutine frame may be destroyed only while suspended, so stopping from inside must not
    // free it before the next co_await. That second wait is where the routine ends.
    Routine StopsItself() {
        co_await Wait::Frames(1);
        steps.push_back("stopping");
        StopRoutine(self);
        co_await Wait::Frames(1);
        steps.push_back("never");
    }
    Routine DeactivatesItsObject() {
        co_await Wait::Frames(1);
        gameObject()->SetActive(false);
        co_await Wait::Frames(1);
        steps.push_back("never");
    }
    // Set by the test from StartRoutine's result. StopsItself reads it only after its first wait,
    // because the routine begins running before StartRoutine has returned the id.
    RoutineId self;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is reached through static calls, so lines left by an earlier test could
        // otherwise satisfy a Contains check.
        Log::Clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
    // Built with the fixture, so it already exists when SetUp creates the host object.
    World world;
    Host* host = nullptr;
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    host->StartRoutine(host->AfterSeconds(1));
    EXPECT_THAT(host->steps, ElementsAre("begin"));
}

TEST_F(RoutineTest, SecondsFollowScaledTime) {
    host->StartRoutine(host->AfterSeconds(0.5f));
    // 29 frames make 0.483 s and 31 make 0.517 s. Frame 30 falls on the 0.5 s limit, where float
    // rounding could decide either way, so it is not checked.
    Frames(29);
    EXPECT_THAT(host->steps, ElementsAre("begin"));
    Frames(2);
    EXPECT_THAT(host->steps, ElementsAre("begin", "done"));
}

TEST_F(RoutineTest, SecondsStandStillAtTimeScaleZeroWhileFramesStillResume) {
    host->StartRoutine(host->AfterSeconds(0.1f));
    host->StartRoutine(host->Ticker());
    // The 120 frames would be two seconds at normal scale, far beyond the 0.1 s wait, yet they add
    // nothing to scaled time.
    Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "done"), 0);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "tick"), 120);
    Time::timeScale = 1;
    // Seven frames are 0.117 s, just past the wait, which starts counting again once the scale is
    // back at 1.
    Frames(7);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "done"), 1);
}

TEST_F(RoutineTest, FramesOneResumesInTheNextFrame) {
    int frameSeen = -1;
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while the closure is a temporary that is gone before the routine resumes.
    host->StartRoutine([](int* seen) -> Routine {
        co_await Wait::Frames(1);
        *seen = Time::frameCount;
    }(&frameSeen));
    EXPECT_EQ(frameSeen, -1);
    Frames(1);
    EXPECT_EQ(frameSeen, 1);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late"); }
    };
    std::vector<std::string> log;
    host->gameObject()->AddComponent<Late>()->log = &log;
    // This first frame runs before the routine starts, so the one under test is number 2. Clearing
    // the log drops the "late" it wrote.
    Frames(1);
    log.clear();
    host->StartRoutine([](std::vector<std::string>* out) -> Routine {
        co_await Wait::EndOfFrame{};
        out->push_back("end of frame " + std::to_string(Time::frameCount));
    }(&log));
    Frames(1);
    EXPECT_THAT(log, ElementsAre("late", "end of frame 2"));
}

TEST_F(RoutineTest, UntilResumesOnceTheConditionHolds) {
    bool open = false;
    bool passed = false;
    host->StartRoutine([](bool* flag, bool* out) -> Routine {
        // The condition captures the pointer and reads the flag afresh at each check, so the
        // change made by the test between frames is seen.
        co_await Wait::Until{[flag] { return *flag; }};
        *out = true;
    }(&open, &passed));
    Frames(5);
    EXPECT_FALSE(passed);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    RoutineId id = host->StartRoutine(host->Parent());
    // Awaiting the child starts it within the same StartRoutine call, with no frame in between.
    // When it finishes, the parent likewise goes on in that same frame.
    EXPECT_THAT(host->steps, ElementsAre("parent begin", "child begin"));
    Frames(1);
    EXPECT_THAT(host->steps, ElementsAre("parent begin", "child begin", "child end", "parent end"));
    EXPECT_FALSE(host->IsRoutineRunning(id));
}

TEST_F(RoutineTest, StopRoutineEndsIt) {
    RoutineId id = host->StartRoutine(host->Ticker());
    Frames(2);
    EXPECT_TRUE(host->IsRoutineRunning(id));
    host->StopRoutine(id);
    Frames(3);
    EXPECT_EQ(host->steps.size(), 2u);
    EXPECT_FALSE(host->IsRoutineRunning(id));
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    host->self = host->StartRoutine(host->StopsItself());
    Frames(4);
    EXPECT_THAT(host->steps, ElementsAre("stopping"));
    EXPECT_FALSE(host->IsRoutineRunning(host->self));
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnObject) {
    RoutineId id = host->StartRoutine(host->DeactivatesItsObject());
    Frames(2);
    // Reactivating the object shows that the routine was ended and not merely paused: three more
    // frames still add no step.
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_TRUE(host->steps.empty());
    EXPECT_FALSE(host->IsRoutineRunning(id));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGoodButDisablingTheComponentDoesNot) {
    RoutineId id = host->StartRoutine(host->Ticker());
    host->SetEnabled(false);
    // Two ticks in two frames show that a disabled component's routines keep running. The count
    // must then stay at 2 after the object is switched off and on, even with no frame between the
    // two calls.
    Frames(2);
    EXPECT_EQ(host->steps.size(), 2u);
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(host->steps.size(), 2u);
    EXPECT_FALSE(host->IsRoutineRunning(id));
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutines) {
    RoutineId id = host->StartRoutine(host->Ticker());
    Component::Destroy(host);
    Frames(3);
    // Asked through the world by id, because host must not be used once the component is
    // destroyed.
    EXPECT_FALSE(world.IsRoutineRunning(id));
}

TEST_F(RoutineTest, InvokeRunsAfterItsDelayInScaledTime) {
    int calls = 0;
    host->Invoke([&calls] { ++calls; }, 0.25f);
    // 0.25 s is 15 frames, so the checks stand one frame to either side, at 14 and 16. The later
    // 30 frames show that the call does not repeat.
    Frames(14);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, InvokeSurvivesDeactivation) {
    int calls = 0;
    host->Invoke([&calls] { ++calls; }, 0.1f);
    host->gameObject()->SetActive(false);
    // Ten frames are 0.167 s, past the 0.1 s delay, and the object stays inactive throughout.
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, CancelInvokeByNameAndAll) {
    int a = 0, b = 0;
    host->Invoke("a", [&a] { ++a; }, 0.1f);
    host->InvokeRepeating("b", [&b] { ++b; }, 0.1f, 0.1f);
    host->CancelInvoke("a");
    EXPECT_FALSE(host->IsInvoking("a"));
    EXPECT_TRUE(host->IsInvoking("b"));
    Frames(20);  // a third of a second: b at 0.1, 0.2, 0.3
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
    host->CancelInvoke();
    // The next call of b would be due at 0.4 s, four frames into these 20, so an unchanged count
    // proves the cancel worked.
    Frames(20);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnErrorLine) {
    host->gameObject()->SetActive(false);
    RoutineId id = host->StartRoutine(host->Ticker());
    // A refused start returns an id that tests false.
    EXPECT_FALSE(id);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Coroutine couldn't be started because the game object 'Host' is inactive!"));
}

}  // namespace
