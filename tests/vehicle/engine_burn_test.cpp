/*
 * Runs an overheating gauge frame by frame through a race and checks the heat, the warning
 * display, the blow-out and the repair. The throttle is written into the accelerator, the gauge
 * reads it on the next frame, and the outcome shows in the bar, the icon, two effects, the
 * demolished body and the race flags. Heat is measured once LoadBody has supplied a body and the
 * car is out of neutral. Time advances in frames of a sixtieth of a second, so the tests write
 * durations as frame counts.
 */
#include "vehicle/engine_burn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global_variables.h"
#include "core/race_flags.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/services/event_sink.h"
#include "platform/services/first_analytics_service.h"
#include "platform/store/settings_store.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/image.h"
#include "vehicle/accelerator.h"
#include "vehicle/body_destroyer.h"
#include "vehicle/car_demolish.h"
#include "vehicle/player_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A bare vehicle with a body that can be demolished (its hood is what visibly goes), the finger
// throttle, and the gauge with its bar, icon, icon animation and two effects. The car is out of
// neutral, as in a race after the countdown.
class EngineBurnTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        SettingsStore::UseMemoryBackend();
        // Take empties the sink, so events left by an earlier test cannot turn up in this test's
        // DesignIds.
        FirstAnalyticsService::Sink().Take();
        for (const char* name : {EngineBurn::kClipDefault, EngineBurn::kClipAttention}) {
            AnimationClip clip;
            clip.name = name;
            clip.length = 1;
            clip.wrap = AnimationWrap::Loop;
            AnimationClip::Register(clip);
        }
        GlobalVariables::levelOfGame = 5;
        GlobalVariables::StartLevel();

        GameObject* car = GameObject::Create("Car");
        body = car->AddComponent<Rigidbody>();
        body->useGravity = false;
        vehicle = car->AddComponent<PlayerController>();
        vehicle->rb = body;
        // StartGame leaves the car in neutral, where the gauge measures nothing, so NeutralOff has
        // to come after it.
        vehicle->StartGame();
        vehicle->NeutralOff();

        accelerator = GameObject::Create("Hud")->AddComponent<Accelerator>();
        accelerator->playerController = vehicle;
        accelerator->StartGame(false);

        GameObject* gauge = GameObject::Create("Gauge");
        bar = GameObject::Create("Bar", gauge->transform())->AddComponent<Image>();
        GameObject* icon = GameObject::Create("Icon", gauge->transform());
        iconImage = icon->AddComponent<Image>();
        iconAnimation = icon->AddComponent<Animation>();
        smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
        fire = GameObject::Create("Fire")->AddComponent<ParticleSystem>();
        // Switched off before the first frame, so that an effect found playing later was started
        // by the gauge.
        smoke->playOnAwake = fire->playOnAwake = false;
        burn = gauge->AddComponent<EngineBurn>();
        burn->progressBar = bar;
        burn->engineIcon = iconImage;
        burn->engineIconAnimation = iconAnimation;
        burn->accelerator = accelerator;
        burn->ps1 = smoke;
        burn->ps2 = fire;
        // This frame runs without a body, so the gauge is still searching (activate stays true)
        // when a test begins.
        Frame();
    }
    void TearDown() override { Statics::ResetAll(); }

    // The body the skin loader would put on the rig; the gauge finds its demolition in a frame.
    void LoadBody() {
        GameObject* shell = GameObject::Create("Body", vehicle->transform());
        shell->AddComponent<BodyDestroyer>();
        demolish = shell->AddComponent<CarDemolish>();
        hood = GameObject::Create("Hood", shell->transform());
        demolish->kapot = hood->AddComponent<Rigidbody>();
        // The gauge uses this frame to find the demolition and clear activate. It measures no heat
        // in it, so a test's own frame count starts at zero afterwards.
        Frame();
    }
    // The finger held still at `power`: the throttle's smoothing keeps it there.
    void Throttle(float power) {
        accelerator->newPower = power;
        accelerator->power = power;
    }
    void Frame() { world.Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        // Reading the ids also drains the sink, so a second call returns only what was sent since
        // the first.
        for (const auto& e : FirstAnalyticsService::Sink().Take()) ids.push_back(e["id"]);
        return ids;
    }

    World world;
    // Built from world, so it has to be declared after it.
    PhysicsWorld physics{world};
    Rigidbody* body = nullptr;
    PlayerController* vehicle = nullptr;
    Accelerator* accelerator = nullptr;
    Image* bar = nullptr;
    Image* iconImage = nullptr;
    Animation* iconAnimation = nullptr;
    ParticleSystem* smoke = nullptr;
    ParticleSystem* fire = nullptr;
    EngineBurn* burn = nullptr;
    CarDemolish* demolish = nullptr;
    GameObject* hood = nullptr;
};

struct HeatCase {
    const char* name;
    float power;
    float speedHot;
    float speedFreeze;
    float start;
    int frames;
    float temperature;
};

TEST_F(EngineBurnTest, ThrottleAboveFourTenthsHeatsPerFrameAndBelowCoolsPerSecond) {
    // Above 0.4 a frame adds (power - 0.4) * speedHot: at 0.7 and 0.5 that is 0.15, or 0.3 after
    // two frames. At or below 0.4 it takes off speedFreeze / 60: 0.5 less 15/60 leaves 0.25. In
    // the last row the first frame only brings 3 down to 1, and the other six take 0.1 off, which
    // gives 0.9.
    const HeatCase cases[] = {
        {"full throttle adds 0.6 a frame", 1, 1, 1, 0, 1, 0.6f},
        {"and is not clamped at the top", 1, 1, 1, 0, 2, 1.2f},
        {"heating scales with speedHot", 0.7f, 0.5f, 1, 0, 2, 0.3f},
        {"exactly 0.4 cools", 0.4f, 1, 1, 0.5f, 15, 0.25f},
        {"cooling scales with speedFreeze", 0.1f, 1, 2, 0.5f, 6, 0.3f},
        {"cooling stops at cold", 0, 1, 1, 0.1f, 30, 0},
        {"cooling from above the top starts at 1", 0, 1, 1, 3, 7, 0.9f},
    };
    LoadBody();
    for (const HeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        burn->Reset();
        // Reset sets activate again, which would spend the next frame on the search. Clearing it
        // makes the first frame of the case count. The start temperature is likewise set after
        // Reset, which zeroes it.
        burn->activate = false;
        burn->speedHot = c.speedHot;
        burn->speedFreeze = c.speedFreeze;
        burn->temperature = c.start;
        Throttle(c.power);
        Frames(c.frames);
        EXPECT_NEAR(burn->temperature, c.temperature, 1e-4f);
        EXPECT_FLOAT_EQ(burn->currentPower, c.power);
        EXPECT_FALSE(burn->gate);
    }
}

TEST_F(EngineBurnTest, NothingIsMeasuredUntilTheBodyExistsNorInNeutral) {
    // Ten measured frames at full throttle would give 6, so a zero here proves that none was
    // measured.
    Throttle(1);
    Frames(10);
    EXPECT_EQ(burn->temperature, 0) << "no body with its demolition yet";
    EXPECT_TRUE(burn->activate);

    LoadBody();
    EXPECT_FALSE(burn->activate);
    EXPECT_EQ(burn->temperature, 0) << "the frame that finds the body measures nothing";

    vehicle->StartGame();  // back in neutral, as during the start countdown
    Frames(10);
    EXPECT_EQ(burn->temperature, 0);
    vehicle->NeutralOff();
    Frame();
    EXPECT_FLOAT_EQ(burn->temperature, 0.6f);
}

struct GaugeCase {
    float temperature;
    const char* clip;
    float fill;
    float greenAndBlue;  // white when cold, red when hot
};

TEST_F(EngineBurnTest, ColourFillAndIconFollowTheTemperatureWithAttentionAbove095) {
    // Green and blue are 1 minus the temperature, held at 0 from the top on, while the fill stops
    // at 1. So 0.951 gives 0.049, and 1.5 gives a full red bar. The pair 0.95 and 0.951 shows that
    // the warning needs more than 0.95, not just 0.95.
    const GaugeCase cases[] = {
        {0, EngineBurn::kClipDefault, 0, 1},
        {0.5f, EngineBurn::kClipDefault, 0.5f, 0.5f},
        {0.95f, EngineBurn::kClipDefault, 0.95f, 0.05f},
        {0.951f, EngineBurn::kClipAttention, 0.951f, 0.049f},
        {1.5f, EngineBurn::kClipAttention, 1, 0},
        {0.3f, EngineBurn::kClipDefault, 0.3f, 0.7f},  // back from the warning
    };
    LoadBody();
    burn->speedHot = 0;  // full throttle that does not heat: the temperature stays as set
    Throttle(1);
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.temperature);
        burn->temperature = c.temperature;
        Frame();
        EXPECT_TRUE(iconAnimation->IsPlaying(c.clip));
        EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-5f);
        for (const Color& color : {bar->color, iconImage->color}) {
            EXPECT_FLOAT_EQ(color.r, 1);
            EXPECT_NEAR(color.g, c.greenAndBlue, 1e-5f);
            EXPECT_NEAR(color.b, c.greenAndBlue, 1e-5f);
        }
    }
}

TEST_F(EngineBurnTest, ASecondAtTheTopBlowsTheEngineAndLosesTheRaceThreeSecondsLater) {
    // Changed after StartLevel ran with 5, so the 15 in the event id below is the level at the
    // time of the blow-out.
    GlobalVariables::levelOfGame = 15;
    // Set to true so that the loss has something to clear.
    RaceFlags::victory = true;
    LoadBody();
    Throttle(1);
    Frames(2);
    EXPECT_FLOAT_EQ(burn->temperature, 1.2f);

    // The temperature first passed 1 on the second frame, so these 58 bring the time at the top to
    // 59 frames at most, just under a second. The next two frames cross the limit.
    Frames(58);
    EXPECT_FALSE(burn->gate) << "blown before a second at the top";
    EXPECT_TRUE(hood->activeSelf());
    Frames(2);
    ASSERT_TRUE(burn->gate) << "not blown after a second at the top";
    EXPECT_FALSE(hood->activeSelf()) << "the hood flies off with the demolition";
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_FALSE(vehicle->startGame);
    EXPECT_FALSE(accelerator->isPlayingGame);
    EXPECT_EQ(DesignIds(), std::vector<std::string>{"AddFeatures:BurnEngine:level: 15"});

    const float blown = burn->temperature;
    // 178 frames are 2.97 seconds, just short of the loss. Three more make 3.02.
    Frames(178);
    EXPECT_EQ(burn->temperature, blown) << "the gauge stops once blown";
    EXPECT_TRUE(GlobalVariables::startLevel) << "the race ended before three seconds";
    Frames(3);
    EXPECT_TRUE(GlobalVariables::endLevel);
    EXPECT_FALSE(GlobalVariables::startLevel);
    EXPECT_FALSE(RaceFlags::victory);
    EXPECT_TRUE(DesignIds().empty()) << "the blow-out is reported once";
}

TEST_F(EngineBurnTest, DroppingBelowTheTopForOneFrameStartsTheSecondAgain) {
    LoadBody();
    burn->speedHot = 0.01f;  // 0.001 a frame at half throttle: the temperature stays just over the top
    burn->speedFreeze = 10;  // one frame of cooling takes 1/6
    burn->temperature = 1;
    Throttle(0.5f);
    Frames(45);
    // The delay counts seconds at the top: 45 frames are 0.75.
    EXPECT_GT(burn->delay, 0.7f);

    Throttle(0.4f);
    Frame();
    EXPECT_LT(burn->temperature, 1);
    EXPECT_EQ(burn->delay, 0);

    // The dip left about 0.88 (1.045 less 0.167). At 0.1 a frame the second frame reaches 1.08, so
    // 49 of the next 50 frames are at the top, or 0.82 seconds. Added to the earlier 0.75 that
    // would blow the engine, so a closed gate proves that the delay restarted.
    burn->speedHot = 1;  // back over the top within two frames
    Throttle(0.5f);
    Frames(50);
    EXPECT_FALSE(burn->gate) << "the dip must restart the second at the top";
    Frames(20);
    EXPECT_TRUE(burn->gate);
}

TEST_F(EngineBurnTest, ResetAndStopRepairTheBodyAndStartOverCold) {
    LoadBody();
    Throttle(1);
    Frames(70);
    ASSERT_TRUE(burn->gate);
    ASSERT_FALSE(hood->activeSelf());

    burn->Stop();
    EXPECT_TRUE(hood->activeSelf()) << "back in the menu the body is whole again";
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_FALSE(fire->isPlaying());

    // Stop has already repaired the body, so it is broken again by hand to show that Reset repairs
    // it too.
    demolish->Demolish();
    burn->Reset();
    EXPECT_TRUE(hood->activeSelf());
    EXPECT_EQ(burn->temperature, 0);
    EXPECT_FALSE(burn->gate);
    EXPECT_TRUE(burn->activate);
    EXPECT_TRUE(iconAnimation->IsPlaying(EngineBurn::kClipDefault));
    EXPECT_EQ(bar->fillAmount(), 0);

    // The stopped race's pending loss never reaches the next one.
    Frames(200);
    EXPECT_FALSE(GlobalVariables::endLevel);
}

TEST_F(EngineBurnTest, ABodySwappedByTheGarageIsFoundAgainAfterReset) {
    LoadBody();
    // The frame that follows lets the destruction take effect, so that Stop meets a demolition
    // that is really gone.
    GameObject::Destroy(demolish->gameObject());
    Frame();
    burn->Stop();  // the old body's demolition is gone: nothing to repair
    // Reset makes the gauge search again. Without it the new body's demolition would not be looked
    // for.
    burn->Reset();
    LoadBody();
    EXPECT_FALSE(burn->activate);
    Throttle(1);
    Frames(70);
    EXPECT_TRUE(burn->gate);
    EXPECT_FALSE(hood->activeSelf());
}

}  // namespace
