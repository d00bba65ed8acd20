/*
 * Feeds pointer, mouse and key events to the finger throttle and checks the power, steering,
 * haptic pulses and pedal that result. Events are queued and take effect when a frame runs, so the
 * helpers pair the two. Finger travel sets newPower, power closes in on it frame by frame, and the
 * vehicle, the needle and the help display follow power. StartGame(false) gives the sliding pedal
 * and StartGame(true) steering, and the tests pick one according to what they check.
 */
#include "vehicle/accelerator.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/haptics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/player_controller.h"
#include "vehicle/system_help.h"
#include "vehicle/tachometer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kDpi = 160;  // so one inch is 160 pixels

// A throttle on a small HUD, wired to a bare vehicle, a needle and the hint display, with the
// mouse as the finger. Window pixels: y grows downwards, as the finger's events arrive.
class AcceleratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(&physics);
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        Input::Reset();
        // Cleared here and again in TearDown, so a press or key left over from one test cannot
        // reach the next.
        InputSystem::ClearQueue();
        // The pedal test turns window pixels into canvas units with this same 540 by 1170, so
        // change them together.
        Screen::SetSize(540, 1170);
        Screen::dpi = kDpi;
        world.AddSystem(&input);

        GameObject* car = GameObject::Create("Car");
        body = car->AddComponent<Rigidbody>();
        body->useGravity = false;
        vehicle = car->AddComponent<PlayerController>();
        vehicle->rb = body;

        GameObject* hud = GameObject::Create("Hud");
        hud->AddComponent<Canvas>();
        canvasRT = hud->AddComponent<RectTransform>();
        pedal = GameObject::Create("Pedal", hud->transform());
        pedal->AddComponent<RectTransform>();
        pedal->AddComponent<Image>();
        help = hud->AddComponent<SystemHelp>();
        needle = hud->AddComponent<Tachometer>();

        accelerator = hud->AddComponent<Accelerator>();
        accelerator->canvasRT = canvasRT;
        accelerator->playerController = vehicle;
        accelerator->tachometer = needle;
        accelerator->systemHelp = help;
        accelerator->pedal = pedal;
        // A straight line from 0 to 1 makes the pedal's alpha equal its timer, which the fade test
        // compares directly.
        accelerator->showPedalAnimationCurve = Curve::Linear(0, 0, 1, 1);
        // The text carries its index, so the haptic tests can tell which id was played. Eight
        // entries cover the ids 0 to 7 that the bands return.
        for (int id = 0; id < 8; ++id) accelerator->AHAP.push_back("pattern " + std::to_string(id));
        // The pulse test counts on this being the only frame run before it starts: it plays the
        // first pattern and sets the first pause.
        Frame();
    }
    void TearDown() override {
        Screen::dpi = 160;
        InputSystem::ClearQueue();
        Input::Reset();
    }

    void Frame() { world.Frame(kFrame); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) Frame();
    }
    // One frame per event, so a Down and the Move after it arrive in separate frames and the
    // travel is measured from the touch-down point.
    void Pointer(PointerPhase phase, float x, float y) {
        InputSystem::QueuePointer(phase, x, y);
        Frame();
    }
    // Covers the whole history, including the pulse played during set-up.
    std::vector<std::string> PatternsPlayed() const {
        std::vector<std::string> texts;
        for (const HapticEvent& e : Haptics::History()) texts.push_back(e.patternText);
        return texts;
    }

    World world;
    PhysicsWorld physics{world};
    InputSystem input;
    Rigidbody* body = nullptr;
    PlayerController* vehicle = nullptr;
    RectTransform* canvasRT = nullptr;
    GameObject* pedal = nullptr;
    SystemHelp* help = nullptr;
    Tachometer* needle = nullptr;
    Accelerator* accelerator = nullptr;
};

// The distance is in inches, pixelsUp / 160 held within 0.75 either way, and newPower is 0.5 +
// distance / 1.5. So 60 pixels up give 0.375 inch and 0.75 power.
struct SlideCase {
    float pixelsUp;
    float distance;
    float newPower;
};

TEST_F(AcceleratorTest, SlideTurnsFingerTravelIntoTargetPower) {
    const SlideCase cases[] = {
        {0, 0, 0.5f},         // the touch-down point itself
        {60, 0.375f, 0.75f},  // half the travel up
        {-60, -0.375f, 0.25f},
        {120, 0.75f, 1},      // the full 0.75 inch
        {-120, -0.75f, 0},
        {400, 0.75f, 1},      // saturates beyond it
        {-400, -0.75f, 0},
    };
    accelerator->StartGame(false);
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.pixelsUp);
        Pointer(PointerPhase::Down, 270, 600);
        Pointer(PointerPhase::Move, 270, 600 - c.pixelsUp);
        EXPECT_FLOAT_EQ(accelerator->distance, c.distance);
        EXPECT_FLOAT_EQ(accelerator->newPower, c.newPower);
        // Lifting the finger drops the target to 0 and lets the next row start from a touch-down
        // of its own.
        Pointer(PointerPhase::Up, 270, 600 - c.pixelsUp);
        EXPECT_EQ(accelerator->newPower, 0);
    }
}

TEST_F(AcceleratorTest, StillTouchSettlesAtHalfPowerAndReachesEveryone) {
    accelerator->StartGame(false);
    Pointer(PointerPhase::Down, 270, 600);
    // Long enough for the smoothing to bring power within the tolerance of its target.
    Seconds(2);
    EXPECT_NEAR(accelerator->power, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(vehicle->power, accelerator->power);
    EXPECT_FLOAT_EQ(vehicle->maxSpeed, 100000);
    EXPECT_FLOAT_EQ(help->power, accelerator->power);
    // Half power is the middle of the needle's sweep, hence 0 degrees.
    EXPECT_NEAR(needle->rotate, 0, 0.1f);
}

TEST_F(AcceleratorTest, ReleaseDecaysThroughTheSmoothing) {
    accelerator->StartGame(false);
    Pointer(PointerPhase::Down, 270, 600);
    // 200 pixels are 1.25 inches, past the 0.75 inch travel, so the target is full power.
    Pointer(PointerPhase::Move, 270, 400);
    Seconds(2);
    float held = accelerator->power;
    ASSERT_NEAR(held, 1, 1e-3f);

    Pointer(PointerPhase::Up, 270, 400);
    EXPECT_EQ(accelerator->newPower, 0);
    // The frame inside Pointer has already made one smoothing step. Its share is kFrame * 10, a
    // sixth, so power goes from about 1 to about 0.83.
    EXPECT_FLOAT_EQ(accelerator->power, Mathf::Lerp(held, 0, kFrame * 10));
    EXPECT_FALSE(accelerator->showingPedal);
}

TEST_F(AcceleratorTest, PedalTiltSaturatesAtFullPower) {
    // Both are set beyond full power, so the smoothing has no lower target to pull power down to,
    // and the tilt has to stop at its own limit.
    accelerator->power = 1.5f;
    accelerator->newPower = 1.5f;
    Frame();
    Quaternion tilt = pedal->transform()->localRotation();
    EXPECT_NEAR(Quaternion::Angle(tilt, Quaternion::Euler(-50, 15, 5)), 0, 0.01f);
}

TEST_F(AcceleratorTest, StopGameDropsTheTargetButKeepsSmoothing) {
    accelerator->StartGame(false);
    Pointer(PointerPhase::Down, 270, 600);
    Seconds(1);
    // The finger is still down here, so the target has to fall because of the stop and not because
    // of a release.
    accelerator->StopGame();
    EXPECT_FALSE(accelerator->isPlayingGame);
    Frame();
    EXPECT_GT(accelerator->power, 0);
    Seconds(2);
    EXPECT_NEAR(accelerator->power, 0, 1e-3f);
    EXPECT_NEAR(vehicle->power, 0, 1e-3f);
}

TEST_F(AcceleratorTest, ModesSetTheBodysConstraints) {
    accelerator->StartGame(false);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationY);
    EXPECT_TRUE(accelerator->showingPedal);
    // Started again with no StopGame between, so the new mode must replace the old constraints and
    // hide the pedal that was showing.
    accelerator->StartGame(true);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    EXPECT_FALSE(accelerator->showingPedal);
}

TEST_F(AcceleratorTest, SteeringClampsTheAngleAndKeepsItForTheNextDrag) {
    accelerator->StartGame(true);
    Pointer(PointerPhase::Down, 100, 600);
    Pointer(PointerPhase::Move, 100 + 2 * kDpi, 600);  // 2 inches right: 60 degrees asked
    // Steering turns 30 degrees per inch and stops at 35 either way. The vehicle receives the
    // angle with its sign reversed.
    EXPECT_FLOAT_EQ(accelerator->ruleAngle, 35);
    EXPECT_FLOAT_EQ(vehicle->rotateWheelRule, -35);

    Pointer(PointerPhase::Up, 100 + 2 * kDpi, 600);
    // The clamped angle is what is kept, not the 60 degrees asked for: the next drag of one inch
    // left gives 35 - 30 = 5, where 60 would have given 30.
    EXPECT_FLOAT_EQ(accelerator->previousRuleAngle, 35);
    EXPECT_EQ(accelerator->newPower, 0);
    EXPECT_EQ(accelerator->powerByRule, 0);
    EXPECT_FLOAT_EQ(vehicle->rotateWheelRule, -35);  // the wheels stay turned

    Pointer(PointerPhase::Down, 400, 600);
    Pointer(PointerPhase::Move, 400 - kDpi, 600);  // 1 inch left continues from 35
    EXPECT_FLOAT_EQ(accelerator->ruleAngle, 5);
    EXPECT_FLOAT_EQ(vehicle->rotateWheelRule, -5);
}

TEST_F(AcceleratorTest, SteeringPowerRampsToItsCap) {
    accelerator->StartGame(true);
    Pointer(PointerPhase::Down, 270, 600);
    Seconds(1);
    // The ramp gains 0.2 a second, the cap of 0.75 divided by 3.75 s.
    EXPECT_NEAR(accelerator->newPower, 0.2f, 0.01f);
    Seconds(3);  // past the 3.75 s it takes to reach the cap
    EXPECT_FLOAT_EQ(accelerator->newPower, 0.75f);
    // The cap applies to newPower only; powerByRule goes on rising above it while the finger stays
    // down.
    EXPECT_GT(accelerator->powerByRule, 0.75f);
}

struct BandCase {
    float power;
    int id;
    float pause;
};

// Bands are an eighth wide and include their lower edge: 0.124 is still id 0, 0.125 is id 1. The
// top two ids are not in order, 7 coming before 6, and id 7 alone has the longer pause. Full power
// stays in the last band. The function is static, so no fixture is needed.
TEST(AcceleratorHapticBands, FollowThePowerBand) {
    const BandCase cases[] = {
        {0, 0, 0.2f},        {0.124f, 0, 0.2f},  {0.125f, 1, 0.2f},  {0.25f, 2, 0.2f},
        {0.375f, 3, 0.2f},   {0.5f, 4, 0.2f},    {0.625f, 5, 0.2f},  {0.749f, 5, 0.2f},
        {0.75f, 7, 0.28f},   {0.874f, 7, 0.28f}, {0.875f, 6, 0.2f},  {1, 6, 0.2f},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.power);
        Accelerator::HapticBand band = Accelerator::HapticBandFor(c.power);
        EXPECT_EQ(band.id, c.id);
        EXPECT_FLOAT_EQ(band.pause, c.pause);
    }
}

TEST_F(AcceleratorTest, PulsesWaitTheirBandsPause) {
    // The first frame after the start played id 0 and set a 0.2 s pause.
    EXPECT_EQ(PatternsPlayed(), std::vector<std::string>{"pattern 0"});
    EXPECT_FLOAT_EQ(accelerator->timerHaptic, 0.2f);
    // Nine frames, short of the 0.2 s pause; the six after them make 0.25 s, enough for one more
    // pulse but not two.
    Seconds(0.15f);
    EXPECT_EQ(PatternsPlayed().size(), 1u);
    Seconds(0.1f);
    EXPECT_EQ(PatternsPlayed().size(), 2u);

    // Setting the target too keeps the smoothing from carrying power out of the 0.75 to 0.875
    // band.
    accelerator->power = accelerator->newPower = 0.8f;
    Seconds(0.25f);
    EXPECT_EQ(PatternsPlayed().back(), "pattern 7");
    EXPECT_EQ(Haptics::History().back().preset, HapticPreset::LightImpact);
}

TEST_F(AcceleratorTest, NoPulsesWhileTheAdvertisementSilencesThem) {
    Accelerator::systemVolume = 0;
    // Set-up has already played a pulse, so the history is compared with this count and not with
    // zero.
    size_t before = Haptics::History().size();
    Seconds(1);
    EXPECT_EQ(Haptics::History().size(), before);

    Accelerator::systemVolume = 1;
    // Longer than the longest pause, 0.28 s, so at least one pulse must come whatever was left on
    // the timer.
    Seconds(0.5f);
    EXPECT_GT(Haptics::History().size(), before);
}

TEST_F(AcceleratorTest, PedalFadesInWithTheCurveAndOutMoreSlowly) {
    accelerator->StartGame(false);
    Frame();
    // The timer rises at twice real time, so one frame adds two frame lengths, and the 0.6 s below
    // add 1.2 and take it past 1.
    EXPECT_NEAR(accelerator->showingPedalTimer, 2 * kFrame, 1e-5f);
    Image* image = pedal->GetComponent<Image>();
    EXPECT_FLOAT_EQ(image->color.a, accelerator->showingPedalTimer);

    Seconds(0.6f);
    float shown = accelerator->showingPedalTimer;
    EXPECT_GE(shown, 1);
    accelerator->StopGame();
    Frame();
    // Going out, it falls at 1.5 times real time, against 2 coming in.
    EXPECT_NEAR(accelerator->showingPedalTimer, shown - 1.5f * kFrame, 1e-5f);
}

}  // namespace

namespace {

// Where the pedal's centre stands, in canvas units from the canvas's middle (y up).
Vector2 PedalCentre(GameObject* pedal) {
    // The position is that of a corner; 150 and 175 are the steps from there to the centre, in
    // canvas units.
    Vector3 corner = pedal->transform()->localPosition();
    return {corner.x + 150, corner.y + 175};
}

}  // namespace

// A finger on the screen when the race starts gets the pedal under it; a race started without one
// (a key, a swipe already lifted) leaves the pedal at its rest place low on the right, and the keys
// show it there, pressed, while they hold it, and hide it when they let go.
TEST_F(AcceleratorTest, PedalGoesUnderTheFingerOrWaitsAtItsRestPlace) {
    const Rect canvas = canvasRT->rect();
    // The rest place is 82 percent across and 20 percent up from the bottom. Taking off 0.5 moves
    // the origin to the middle of the canvas.
    const Vector2 rest((0.82f - 0.5f) * canvas.width, (0.2f - 0.5f) * canvas.height);

    // The press needs a frame to be taken in before StartGame looks for a finger.
    InputSystem::QueueMouseButton(0, true, 100, 300);
    Frame();
    accelerator->StartGame(false);
    // Window y grows downwards and canvas y upwards, so y is flipped: 300 pixels from the top is
    // 870 from the bottom, about 0.24 of the height above the middle.
    const Vector2 finger((100.0f / 540 - 0.5f) * canvas.width, ((1170.0f - 300) / 1170 - 0.5f) * canvas.height);
    EXPECT_NEAR(PedalCentre(pedal).x, finger.x, 0.5f);
    EXPECT_NEAR(PedalCentre(pedal).y, finger.y, 0.5f);
    Pointer(PointerPhase::Up, 100, 300);
    accelerator->StopGame();

    // A move with no button down: the pointer has a position, but it must not count as a finger.
    Pointer(PointerPhase::Move, 270, 585);  // the pointer rests over the middle of the screen
    accelerator->StartGame(false);
    EXPECT_NEAR(PedalCentre(pedal).x, rest.x, 0.5f);
    EXPECT_NEAR(PedalCentre(pedal).y, rest.y, 0.5f);

    Pointer(PointerPhase::Down, 270, 585);  // a finger taking over moves it under itself...
    Pointer(PointerPhase::Up, 270, 585);
    EXPECT_FALSE(accelerator->showingPedal);
    InputSystem::QueueKey(KeyCode::Space, true);
    // The key stays down until its release is queued, so it is held for all thirty frames, time
    // enough for both the fade-in and the smoothing.
    Seconds(0.5f);
    EXPECT_TRUE(accelerator->showingPedal);  // ...and the keys bring it back to rest, pressed
    EXPECT_NEAR(PedalCentre(pedal).x, rest.x, 0.5f);
    EXPECT_NEAR(PedalCentre(pedal).y, rest.y, 0.5f);
    EXPECT_GT(pedal->GetComponent<Image>()->color.a, 0.5f);
    EXPECT_GT(accelerator->power, 0.9f);
    InputSystem::QueueKey(KeyCode::Space, false);
    Frame();
    EXPECT_FALSE(accelerator->showingPedal);
}
