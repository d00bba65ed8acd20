/*
 * Exercises the info panel of ScreenButtonInfo: filling in picture, text and points, and playing
 * its pop-in. The fixture builds the panel with a recording segment bar, which the panel reaches
 * by its registered type name, and leaves the first frame to each test, because Start runs there
 * and sets the bar up. The animation tests step whole frames of a tenth of a second and compare
 * scale or timer after each one.
 */
#include "ui/screen_button_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// The garage's segment bar, as far as the panel uses it: records its calls.
class BarFilledStandIn : public Component {
public:
    // Calls in order of arrival, with the argument in the text, so one comparison checks order,
    // count and values.
    std::vector<std::string> calls;
    void Init() { calls.push_back("Init"); }
    void RecalculatePoints(int count) { calls.push_back("RecalculatePoints " + std::to_string(count)); }
    static void Describe(Fields<BarFilledStandIn>& f) {
        f.Method("Init", &BarFilledStandIn::Init);
        f.Method("RecalculatePoints", &BarFilledStandIn::RecalculatePoints);
    }
};

class ScreenButtonInfoTest : public ::testing::Test {
protected:
    // Registration is by type name and needed once per suite; it has to happen before a panel
    // looks for its "BarFilled" component.
    static void SetUpTestSuite() { TypeRegistry::Register<BarFilledStandIn>("BarFilled"); }
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        Time::Reset();
        GameObject* panel = GameObject::Create("InfoPanel");
        info = panel->AddComponent<ScreenButtonInfo>();
        info->objImage = GameObject::Create("Picture", panel->transform())->AddComponent<Image>();
        info->description = GameObject::Create("Description", panel->transform())->AddComponent<Text>();
        bar = GameObject::Create("Bar", panel->transform())->AddComponent<BarFilledStandIn>();
        // The panel holds the bar's object, not the component, so it must look the component up
        // itself.
        info->barFilled = bar->gameObject();
        info->spray = GameObject::Create("Spray", panel->transform())->AddComponent<ParticleSystem>();
        info->Carspray1 = GameObject::Create("Carspray1", panel->transform())->AddComponent<ParticleSystem>();
        info->Carspray2 = GameObject::Create("Carspray2", panel->transform())->AddComponent<ParticleSystem>();
        // The pop-in overshoots and settles at full size.
        info->softScale = Curve({{0, 0.5f, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    }
    void TearDown() override { Statics::ResetAll(); }

    World world;
    ScreenButtonInfo* info = nullptr;
    BarFilledStandIn* bar = nullptr;
};

TEST_F(ScreenButtonInfoTest, InfoShowsPictureTextAndPointsAfterSettingTheBarUpOnce) {
    // Trace: this call gives Init and 3 points, the frame's Start gives the second Init, and the
    // next SetInfo only adds 7 points because the bar is already set up.
    info->SetInfo("Body03", "Top speed +10%", 3);  // before its first frame: sets the bar up itself
    world.Frame(1.0f / 60);
    info->SetInfo("Engine02", "Power +5%", 7);
    EXPECT_EQ(info->objImage->sprite, "Engine02");
    EXPECT_EQ(info->description->text, "Power +5%");
    EXPECT_TRUE(info->init);
    // Start sets the bar up again, as the panel always does when it starts.
    EXPECT_EQ(bar->calls, (std::vector<std::string>{"Init", "RecalculatePoints 3", "Init", "RecalculatePoints 7"}));
}

TEST_F(ScreenButtonInfoTest, MissingBarWritesTheNullLineAndTheRestWorks) {
    // Cleared before the first frame, so both Start and SetInfo run without a bar; the text must
    // still be written.
    info->barFilled = nullptr;
    world.Frame(1.0f / 60);
    info->SetInfo("Wheels01", "Grip +2%", 2);
    EXPECT_EQ(info->description->text, "Grip +2%");
    auto lines = Log::TakeLines();
    // Searches all the lines taken, since other messages may be logged around the expected one.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Error && l.text == "Component 'BarFilled' is null";
    }));
}

TEST_F(ScreenButtonInfoTest, AnimationPlaysTheEffectsAndScalesFromTheCurveForHalfASecond) {
    // AnimationInfo takes its first step inside the call, using the current frame time, so a 0.1 s
    // frame has to run first.
    world.Frame(0.1f);
    info->AnimationInfo();
    EXPECT_TRUE(info->spray->isPlaying());
    EXPECT_TRUE(info->Carspray1->isPlaying());
    EXPECT_TRUE(info->Carspray2->isPlaying());
    // Twice the frame time per frame: 0.2 of the curve every tenth of a second.
    const float expected[] = {info->softScale.Evaluate(0.2f), info->softScale.Evaluate(0.4f),
                              info->softScale.Evaluate(0.6f), info->softScale.Evaluate(0.8f),
                              info->softScale.Evaluate(1.0f)};
    // The first step is already applied here: 2 * 0.1 = 0.2 on the curve, before another frame
    // runs.
    EXPECT_FLOAT_EQ(info->transform()->localScale().x, expected[0]);
    // Four more frames take the curve position through 0.4, 0.6 and 0.8 to 1.0, its end.
    for (int frame = 1; frame < 5; ++frame) {
        world.Frame(0.1f);
        EXPECT_NEAR(info->transform()->localScale().x, expected[frame], 1e-5) << "frame " << frame;
        EXPECT_NEAR(info->transform()->localScale().z, expected[frame], 1e-5);
    }
    // Half a second in, the animation is over and leaves the panel alone.
    info->transform()->SetLocalScale(Vector3(2, 2, 2));
    world.Frame(0.1f);
    EXPECT_EQ(info->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(ScreenButtonInfoTest, AnimatingAgainRestartsFromTheCurvesStart) {
    world.Frame(0.1f);
    info->AnimationInfo();
    world.Frame(0.1f);
    world.Frame(0.1f);
    info->AnimationInfo();
    // The timer stood at 0.2 + 0.2 + 0.2 = 0.6 before the second call; the restart drops it to a
    // single first step.
    EXPECT_NEAR(info->timer, 0.2f, 1e-5);
    world.Frame(0.1f);
    // If the earlier animation were still running as well, this frame would add 0.4 and give 0.6.
    EXPECT_NEAR(info->timer, 0.4f, 1e-5);  // one animation counting, not two
}

}  // namespace
