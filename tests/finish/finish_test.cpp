// The finish volumes on a small physics world: a car and an opponent moved by hand through trigger
// boxes, and a stand-in finish screen registered under the screen's name.

#include "finish/finish.h"

#include <gtest/gtest.h>

#include <string>

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "finish/finish_breaker.h"
#include "finish/finish_listener.h"
#include "finish/finish_save.h"
#include "finish/finish_ui.h"
#include "finish/win.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/particle_spray_system.h"
#include "vehicle/player_controller.h"
#include "vehicle/player_skin.h"

namespace {

// The finish screen's requests as the volumes make them: no screen object serves them here, so the
// fixture takes each one off after every frame and counts it.
struct ScreenRequests {
    // The fixture resets this count alone between tests. The three flags below keep the last
    // request taken, so a test must see a count of one before it reads them. They start out
    // opposite to what the tests expect of a request.
    static inline int calls = 0;
    static inline bool returnCamera = false, isBonusLevel = true, showBox = true;
    static void Take() {
        if (!FinishUI::showFinalWind) return;
        // Lowering the flag makes one request count once, however many frames follow it. Two
        // requests raised within the same frame would also count as one.
        FinishUI::showFinalWind = false;
        ++calls;
        returnCamera = FinishUI::returnCameraToGameplay;
        isBonusLevel = FinishUI::setBonusLevel;
        showBox = FinishUI::showBoxPrize;
    }
};

// Base of the tests here: it builds the world, starts a race and parks a car and a bot short of x
// = 0, where the volumes begin. A test adds its volume, steps once so that it starts with nobody
// inside, then moves a body in and steps again before checking.
class FinishTest : public ::testing::Test {
protected:
    FinishTest() {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        Log::Clear();
        // The resets come before StartLevel and the vehicles, since they would otherwise wipe the
        // running race that the volumes need before they decide anything.
        Statics::ResetAll();
        Time::Reset();
        ScreenRequests::calls = 0;
        GlobalVariables::StartLevel();

        car = Vehicle("Car", "Player", -20);
        carBody = car->GetComponent<Rigidbody>();
        controller = car->AddComponent<PlayerController>();
        bot = Vehicle("Bot", "Bot", -30);
        botBody = bot->GetComponent<Rigidbody>();
    }
    ~FinishTest() override { Statics::ResetAll(); }

    // A body with a tagged hull below it, floating at x.
    GameObject* Vehicle(const char* name, const char* tag, float x) {
        GameObject* root = GameObject::Create(name);
        root->transform()->SetPosition({x, 0, 0});
        auto* body = root->AddComponent<Rigidbody>();
        // There is no ground in this world, so gravity would drop the body out of the trigger
        // boxes, which reach 2 up and 2 down. Never sleeping keeps a parked body simulated, which
        // the tests that leave a car standing in a volume rely on.
        body->useGravity = false;
        body->neverSleep = true;
        GameObject* hull = GameObject::Create("Hull", root->transform());
        // The tag sits on the child that has the collider, while the Rigidbody and the controller
        // sit on the root. A volume touched by the hull therefore has to find its way from the
        // collider to the body.
        hull->tag = tag;
        hull->AddComponent<BoxCollider>()->size = {2, 1, 1};
        return root;
    }
    // A trigger box from x0 to x1 across both lanes.
    template <class T>
    T* Volume(float x0, float x1) {
        // The box is centred between the two ends: 0 to 40 gives a centre of 20 and a length of
        // 40.
        GameObject* go = GameObject::Create("Volume");
        go->transform()->SetPosition({(x0 + x1) / 2, 0, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {x1 - x0, 4, 10};
        return go->AddComponent<T>();
    }
    static void MoveTo(Rigidbody* body, float x) {
        Vector3 p = body->position();
        body->MovePosition({x, p.y, p.z});
    }
    // Each frame lasts exactly one fixed step, so n counts physics steps as well as frames.
    // Requests are taken after every frame, so a test sees in which step one was made.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(Time::fixedDeltaTime);
            ScreenRequests::Take();
        }
    }
    // The added half rounds to the nearest step instead of cutting off. With a step of 0.02 s, 0.2
    // s could come out as 9.999 steps and would otherwise run 9 instead of 10.
    void Seconds(float s) { Steps(static_cast<int>(s / Time::fixedDeltaTime + 0.5f)); }

    World world;
    // Must stay declared after world: it is built from a reference to it, and members are
    // destroyed in reverse order, so it also goes first.
    PhysicsWorld physics{world};
    GameObject* car = nullptr;
    Rigidbody* carBody = nullptr;
    PlayerController* controller = nullptr;
    GameObject* bot = nullptr;
    Rigidbody* botBody = nullptr;
};

// --- the finish line ---------------------------------------------------------------------------

struct ArrivalCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool playerFirst;
};

class FinishArrivalTest : public FinishTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The first vehicle stays on the line while the second joins it, so the later steps also show that
// a vehicle still standing there does not decide the race again.
TEST_P(FinishArrivalTest, TheFirstToArriveDecidesAndTheSecondChangesNothing) {
    auto* line = Volume<Finish>(0, 2);
    Steps(1);
    Rigidbody* first = GetParam().playerFirst ? carBody : botBody;
    Rigidbody* second = GetParam().playerFirst ? botBody : carBody;
    MoveTo(first, 1);
    Steps(2);
    EXPECT_EQ(RaceFlags::victory, GetParam().playerFirst);
    EXPECT_TRUE(GlobalVariables::endLevel);
    EXPECT_FALSE(line->active);

    // Lowered by hand, so that a second EndLevel would show.
    GlobalVariables::endLevel = false;
    MoveTo(second, 1);
    Steps(3);
    EXPECT_EQ(RaceFlags::victory, GetParam().playerFirst);
    EXPECT_FALSE(GlobalVariables::endLevel);
}

INSTANTIATE_TEST_SUITE_P(Finish, FinishArrivalTest,
                         ::testing::Values(ArrivalCase{"PlayerFirst", true}, ArrivalCase{"BotFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both bodies are put on the line before the step runs, so who wins may hang on the order in which
// their contacts are handled. RaceFlags::victory is therefore left unchecked.
TEST_F(FinishTest, BothInTheSameStepGiveExactlyOneDecision) {
    auto* line = Volume<Finish>(0, 2);
    Steps(1);
    MoveTo(carBody, 1);
    MoveTo(botBody, 1);
    Steps(1);
    EXPECT_FALSE(line->active);
    EXPECT_TRUE(GlobalVariables::endLevel);
}

TEST_F(FinishTest, AWinShowsTheWinObjectsAndStopsTheBodyBreaking) {
    GameObject* confetti = GameObject::Create("Confetti");
    auto* line = Volume<Finish>(0, 2);
    line->useFinishActivateObject = true;
    line->objects = {confetti};
    auto* destroyer = GameObject::Create("Body")->AddComponent<BodyDestroyer>();
    auto* skin = car->AddComponent<PlayerSkin>();
    skin->bodyDestroyer = destroyer;
    Steps(1);
    EXPECT_FALSE(confetti->activeSelf());  // hidden at start
    // Set after the first step, when the components have started, so that the skin and the raised
    // flag stand whatever a component does at its start.
    controller->playerSkin = skin;
    destroyer->activate = true;

    MoveTo(carBody, 1);
    Steps(2);
    EXPECT_TRUE(RaceFlags::victory);
    EXPECT_TRUE(confetti->activeSelf());
    EXPECT_FALSE(destroyer->activate);
}

TEST_F(FinishTest, WinObjectsStayHiddenWhenTheLevelSaysSo) {
    GameObject* confetti = GameObject::Create("Confetti");
    auto* line = Volume<Finish>(0, 2);
    line->useFinishActivateObject = true;
    // Despite its name, true keeps the win objects hidden. The test above has the same setup
    // without it, and there the win shows them.
    line->isActivateObject = true;
    line->objects = {confetti};
    Steps(1);
    MoveTo(carBody, 1);
    Steps(2);
    EXPECT_TRUE(RaceFlags::victory);
    EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(FinishTest, AnotherTagDecidesNothing) {
    auto* line = Volume<Finish>(0, 2);
    // Built just like the car and the bot, so the tag on its hull is what keeps the line from
    // deciding.
    GameObject* crate = Vehicle("Crate", "Untagged", -10);
    Steps(1);
    MoveTo(crate->GetComponent<Rigidbody>(), 1);
    Steps(3);
    EXPECT_TRUE(line->active);
    EXPECT_FALSE(GlobalVariables::endLevel);
}

TEST_F(FinishTest, AVehicleInsideWhenTheLineReopensDecidesWithoutTheWinExtras) {
    GameObject* confetti = GameObject::Create("Confetti");
    auto* line = Volume<Finish>(0, 2);
    line->useFinishActivateObject = true;
    line->objects = {confetti};
    Steps(1);
    line->active = false;  // closed while the car enters
    MoveTo(carBody, 1);
    Steps(2);
    EXPECT_FALSE(GlobalVariables::endLevel);
    line->active = true;
    // The car does not move here, so no new entry happens: the line decides because it finds the
    // car still inside. That path sets the victory and ends the level but leaves the win objects
    // hidden, unlike an arrival on an open line.
    Steps(1);
    EXPECT_TRUE(RaceFlags::victory);
    EXPECT_TRUE(GlobalVariables::endLevel);
    EXPECT_FALSE(line->active);
    EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(FinishTest, ARaceAlreadyLostIsNotWonByCoastingOverTheLine) {
    auto* line = Volume<Finish>(0, 2);
    Steps(1);
    RaceFlags::victory = false;  // the car fell or burned out
    // Ends the race before the car reaches the line. Crossing it afterwards must leave the loss as
    // it is and must not set the level running again.
    GlobalVariables::EndLevel();
    MoveTo(carBody, 1);
    Steps(2);
    EXPECT_FALSE(RaceFlags::victory);
    EXPECT_FALSE(GlobalVariables::startLevel);
    (void)line;
}

TEST_F(FinishTest, ALevelLoadedAfterARaceWaitsForTheNextRace) {
    // The menu comes back while the last car still stands where the new level puts its line.
    RaceFlags::victory = false;
    GlobalVariables::EndLevel();
    MoveTo(carBody, 1);
    auto* line = Volume<Finish>(0, 2);
    Steps(2);
    EXPECT_FALSE(RaceFlags::victory) << "no race was running";
    EXPECT_TRUE(line->active);
    // At -5 the hull spans -6 to -4, clear of the line. The car leaves before StartLevel so that
    // the next race is decided by a fresh arrival and not by a car already standing there.
    MoveTo(carBody, -5);
    Steps(2);
    GlobalVariables::StartLevel();
    MoveTo(carBody, 1);
    Steps(2);
    EXPECT_TRUE(RaceFlags::victory) << "the next race is decided";
    EXPECT_FALSE(line->active);
}

// --- the brake strip and the stop detector -----------------------------------------------------

TEST_F(FinishTest, TheBrakeStripGivesTheCarADragOfOne) {
    auto* strip = Volume<FinishBreaker>(0, 2);
    Steps(1);
    MoveTo(carBody, 1);
    Steps(2);
    EXPECT_EQ(strip->rb, carBody);
    EXPECT_FLOAT_EQ(carBody->drag, 1);
}

TEST_F(FinishTest, TheStopDetectorOpensTheWindowOnceWhenTheCarComesToRest) {
    RaceFlags::victory = true;
    auto* detector = Volume<FinishListener>(0, 40);
    detector->rbDrag = 3;
    auto* destroyer = GameObject::Create("Body")->AddComponent<BodyDestroyer>();
    auto* skin = car->AddComponent<PlayerSkin>();
    skin->bodyDestroyer = destroyer;
    Steps(1);
    controller->playerSkin = skin;

    MoveTo(carBody, 0);
    // With a drag of 3 a speed of 6 carries the car about 6 / 3 = 2 m, so it comes to rest well
    // inside the 40 m volume.
    carBody->SetVelocity({6, 0, 0});
    Steps(2);
    EXPECT_EQ(detector->rb, carBody);
    EXPECT_FLOAT_EQ(carBody->drag, 3);
    EXPECT_TRUE(destroyer->activate && destroyer->wheelsActivate);
    EXPECT_EQ(ScreenRequests::calls, 0);  // still rolling

    // The limit of 500 steps turns a car that never comes to rest into a failed check instead of
    // an endless loop. Leaving at the first request lets the speed be checked in the very step
    // that opened the window.
    for (int i = 0; i < 500 && ScreenRequests::calls == 0; ++i) Steps(1);
    ASSERT_EQ(ScreenRequests::calls, 1);
    EXPECT_LT(carBody->velocity().sqrMagnitude(), FinishListener::RestSqrSpeed);
    EXPECT_TRUE(ScreenRequests::returnCamera);
    EXPECT_FALSE(ScreenRequests::isBonusLevel);
    EXPECT_FALSE(ScreenRequests::showBox);

    // Creeping on, stopping again, leaving and coming back: nothing more.
    carBody->SetVelocity({0.5f, 0, 0});
    Steps(50);
    carBody->SetVelocity({0, 0, 0});
    // At 50 the hull is past the volume's end at 40, so moving to 10 afterwards is a real second
    // entry. The closed detector must ignore it.
    MoveTo(carBody, 50);
    Steps(2);
    MoveTo(carBody, 10);
    Steps(2);
    EXPECT_EQ(ScreenRequests::calls, 1);
    EXPECT_FALSE(detector->active);
}

TEST_F(FinishTest, WithoutSpeedLossTheDetectorSwitchesTheSprayOffAndBrakesOnlyAtRest) {
    RaceFlags::victory = true;
    auto* detector = Volume<FinishListener>(0, 40);
    // With this off, the drag is left alone while the car rolls and rbDrag is applied when it has
    // come to rest. In the test above, rbDrag takes hold as soon as the car is inside.
    detector->substractSpeed = false;
    detector->rbDrag = 4;
    auto* spray = car->AddComponent<ParticleSpraySystem>();
    GameObject* dirt = GameObject::Create("Dirt", car->transform());
    spray->dirtSplash[0] = dirt->AddComponent<ParticleSystem>();
    Steps(1);
    controller->particleSpraySystem = spray;

    MoveTo(carBody, 1);
    carBody->SetVelocity({3, 0, 0});
    Steps(2);
    EXPECT_FALSE(dirt->activeSelf());
    EXPECT_FLOAT_EQ(carBody->drag, 0);
    EXPECT_EQ(ScreenRequests::calls, 0);

    // Rest is judged by the squared speed: 3 gives 9 and still counts as rolling, 0.5 gives 0.25
    // and counts as stopped.
    carBody->SetVelocity({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(ScreenRequests::calls, 1);
    EXPECT_FLOAT_EQ(carBody->drag, 4);
}

TEST_F(FinishTest, ALostCarRollingInBehindTheWinnerOpensNoWindow) {
    RaceFlags::victory = false;
    auto* detector = Volume<FinishListener>(0, 40);
    auto* fallback = Volume<FinishSave>(0, 40);
    Steps(1);
    MoveTo(carBody, 1);
    Steps(2);
    // Runs a second past the fallback's wait, so a wait wrongly begun by the lost car would have
    // paid by now. Both volumes must also stay active, not used up by a car that did not win.
    Seconds(FinishSave::WaitSeconds + 1);
    EXPECT_EQ(ScreenRequests::calls, 0);
    EXPECT_EQ(FinishUI::coinReward, 0);
    EXPECT_TRUE(detector->active);
    EXPECT_TRUE(fallback->active);
}

// --- the fallback ------------------------------------------------------------------------------

TEST_F(FinishTest, TheFallbackPaysFiveAfterFourSeconds) {
    RaceFlags::victory = true;
    auto* fallback = Volume<FinishSave>(0, 2);
    Steps(1);
    MoveTo(carBody, 1);
    Steps(1);  // the step that sees the car starts the wait
    // The volume closes when the wait begins, not when it pays, so a car that leaves and returns
    // meanwhile cannot start a second wait.
    EXPECT_FALSE(fallback->active);
    // The two spans bracket the payment: nothing may be paid 0.1 s before WaitSeconds is up, and
    // it must be there 0.1 s after.
    Seconds(FinishSave::WaitSeconds - 0.1f);
    EXPECT_EQ(ScreenRequests::calls, 0);
    EXPECT_EQ(FinishUI::coinReward, 0);
    Seconds(0.2f);
    EXPECT_EQ(FinishUI::coinReward, FinishSave::FallbackReward);
    ASSERT_EQ(ScreenRequests::calls, 1);
    EXPECT_TRUE(ScreenRequests::returnCamera);
    EXPECT_FALSE(ScreenRequests::isBonusLevel);
    EXPECT_FALSE(ScreenRequests::showBox);

    // Once per load, however often the car comes back.
    MoveTo(carBody, 10);
    Steps(2);
    MoveTo(carBody, 1);
    Seconds(FinishSave::WaitSeconds + 1);
    EXPECT_EQ(ScreenRequests::calls, 1);
}

TEST_F(FinishTest, AFallbackFindsAGameRewardAlreadySetAndStaysQuiet) {
    RaceFlags::victory = true;
    Volume<FinishSave>(0, 2);
    Steps(1);
    MoveTo(carBody, 1);
    Steps(1);
    Seconds(2);
    // Set 2 s into the wait, so the fallback has to look at the reward when the wait ends, not
    // when it begins. The 3 s that follow carry the test past that moment.
    FinishUI::coinReward = 40;  // the needle stopped on 20
    Seconds(3);
    EXPECT_EQ(ScreenRequests::calls, 0);
    EXPECT_EQ(FinishUI::coinReward, 40);
}

// --- the winner display ------------------------------------------------------------------------

TEST_F(FinishTest, WinWinShowsTheWinnerPlaysItsAnimationAndHidesTheCrown) {
    AnimationClip clip;
    clip.name = "Winner";
    clip.length = 1;
    // The Animation below names its clip by a string, so the clip is registered under that name
    // before anything plays it.
    AnimationClip::Register(clip);
    GameObject* winner = GameObject::Create("Winner");
    winner->SetActive(false);
    auto* animation = GameObject::Create("Stage")->AddComponent<Animation>();
    animation->clip = "Winner";
    GameObject* crown = GameObject::Create("Crown");
    auto* win = GameObject::Create("Win")->AddComponent<Win>();
    win->playerWinner = winner;
    win->animationWinner = animation;
    win->crown = crown;
    Steps(1);
    // The checks follow with no step between, so all three effects must happen within the call
    // itself.
    win->WinWin();
    EXPECT_TRUE(winner->activeSelf());
    EXPECT_TRUE(animation->IsPlaying("Winner"));
    EXPECT_FALSE(crown->activeSelf());
}

}  // namespace
