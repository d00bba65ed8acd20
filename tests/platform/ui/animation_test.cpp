/*
 * Checks animation clips from JSON text to the values they write on scene objects. The fixture
 * registers one clip whose tracks drive position, scale, rotation, a child image's alpha and a
 * group's alpha. Tests then play it and move its time by calling Sample directly or by running
 * world frames, and read the results back from the transform, icon and group. Clips live in a
 * static registry and time scale and content path are static too, so tests that change those
 * settings put them back.
 */
#include "platform/ui/animation.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/application.h"
#include "platform/scene/json_file.h"
#include "platform/ui/canvas_group.h"
#include "ui_fixture.h"

class AnimationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Registered clips outlive a single test, so the cache is emptied before "Pulse" is
        // registered afresh.
        AnimationClip::ClearCache();
        nlohmann::json j;
        std::string error;
        // Keys are time, value, in tangent and out tangent. The curves come both as a bare array
        // and as an object with "keys", so both spellings are parsed here.
        ASSERT_TRUE(JsonFile::Parse(R"({
            "length": 1, "wrap": "once",
            "tracks": [
                {"property": "position.x", "curve": [[0, 0, 0, 0], [1, 100, 0, 0]]},
                {"property": "scale.x", "curve": {"keys": [[0, 1, 0, 0], [0.5, 2, 0, 0], [1, 1, 0, 0]]}},
                {"property": "rotation.z", "curve": [[0, 0, 90, 90], [1, 90, 90, 90]]},
                {"path": "Icon", "property": "graphicAlpha", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]},
                {"property": "groupAlpha", "curve": [[0, 1, -1, -1], [1, 0, -1, -1]]}
            ]})", "pulse", j, error)) << error;
        AnimationClip clip;
        ASSERT_TRUE(AnimationClip::FromJson(j, "Pulse", clip, error)) << error;
        AnimationClip::Register(clip);

        root = Box("Window", {0, 0}, {100, 100});
        // A nonzero y lets the tests see that a track on position.x leaves the other channels
        // alone; with 0 an accidental reset would go unnoticed.
        root->transform()->SetLocalPosition({0, 7, 0});
        group = root->AddComponent<CanvasGroup>();
        // The object's name has to match the "Icon" path in the clip, which is looked up below the
        // animated root.
        icon = Box("Icon", {0, 0}, {10, 10}, root->transform())->GetComponent<Image>();
        animation = root->AddComponent<Animation>();
        world.Frame(1.0f / 60);
    }

    GameObject* root = nullptr;
    CanvasGroup* group = nullptr;
    Image* icon = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, ClipIsSampledAtItsTimes) {
    struct Case {
        float time, x, scale, angle, alpha;
    };
    ASSERT_TRUE(animation->Play("Pulse"));
    // At 0.25 the flat tangents ease x to 100 * (3 * 0.0625 - 2 * 0.015625) = 15.625, while the 90
    // degree slope stays linear at 22.5. Scale is halfway through its first segment, so 1.5. Time
    // 3 lies past the end and holds the last key.
    for (Case c : {Case{0, 0, 1, 0, 0}, Case{0.25f, 15.625f, 1.5f, 22.5f, 0.25f}, Case{0.5f, 50, 2, 45, 0.5f},
                   Case{1, 100, 1, 90, 1}, Case{3, 100, 1, 90, 1}}) {
        animation->Sample(c.time);
        Transform* t = root->transform();
        EXPECT_NEAR(t->localPosition().x, c.x, 1e-3) << c.time;
        EXPECT_NEAR(t->localPosition().y, 7, 1e-6) << "untouched channel";
        EXPECT_NEAR(t->localScale().x, c.scale, 1e-4) << c.time;
        EXPECT_NEAR(t->localScale().y, 1, 1e-6);
        EXPECT_NEAR(t->localEulerAngles().z, c.angle, 1e-2) << c.time;
        EXPECT_NEAR(icon->color.a, c.alpha, 1e-4) << c.time;
        EXPECT_NEAR(group->alpha, 1 - c.alpha, 1e-4) << c.time;
    }
}

TEST_F(AnimationTest, PlaysOnceWithScaledTimeAndRestartsFromTheStart) {
    ASSERT_TRUE(animation->Play("Pulse"));
    EXPECT_TRUE(animation->isPlaying());
    world.Frame(0.25f);
    world.Frame(0.25f);
    EXPECT_NEAR(root->transform()->localPosition().x, 50, 1e-2);
    Time::timeScale = 0;
    world.Frame(0.25f);
    EXPECT_NEAR(animation->time(), 0.5f, 1e-6);  // paused with the game
    Time::timeScale = 1;
    // Playing the clip again rewinds it and applies the first pose at once: no frame runs before x
    // is expected back at 0.
    animation->Play("Pulse");
    EXPECT_NEAR(root->transform()->localPosition().x, 0, 1e-6);
    // Four steps of 0.3 add up to 1.2, past the length of 1, so the clip stops by itself.
    for (int i = 0; i < 4; ++i) world.Frame(0.3f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(root->transform()->localPosition().x, 100, 1e-3);  // ends on its last frame
}

TEST_F(AnimationTest, LoopWrapsAndUnscaledTimeIgnoresThePause) {
    AnimationClip loop;
    loop.name = "Spin";
    loop.length = 1;
    loop.wrap = AnimationWrap::Loop;
    // The empty path targets the animated object itself, and channel 1 is y.
    loop.tracks.push_back({"", AnimationProperty::Position, 1, Curve::Linear(0, 0, 1, 10)});
    AnimationClip::Register(loop);
    animation->unscaledTime = true;
    Time::timeScale = 0;
    animation->Play("Spin");
    // Total time is 1.2, which wraps to 0.2 in a clip of length 1; the line from 0 to 10 then
    // gives y = 2.
    world.Frame(0.3f);
    world.Frame(0.3f);
    world.Frame(0.3f);
    world.Frame(0.3f);
    Time::timeScale = 1;
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(animation->time(), 0.2f, 1e-4);
    EXPECT_NEAR(root->transform()->localPosition().y, 2, 1e-3);
}

TEST_F(AnimationTest, ClipsLoadFromContentAndBadFilesNameTheField) {
    const std::string dir = ::testing::TempDir() + "/anim_content";
    std::filesystem::create_directories(dir + "/animations");
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before Load reads it.
    std::ofstream(dir + "/animations/Fade.json") << R"({// a plain fade
        "tracks": [{"property": "groupAlpha", "curve": [[0, 1], [0.4, 0]]}]})";
    std::ofstream(dir + "/animations/Broken.json") << R"({"tracks": [{"property": "colour", "curve": []}]})";
    const std::string saved = Application::contentPath;
    Application::contentPath = dir;
    auto fade = AnimationClip::Load("Fade");
    ASSERT_NE(fade, nullptr);
    // The file gives no length, so it comes from the last key, at 0.4.
    EXPECT_FLOAT_EQ(fade->length, 0.4f);
    EXPECT_EQ(AnimationClip::Load("Broken"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "tracks[0].property"));
    EXPECT_EQ(AnimationClip::Load("../secrets"), nullptr);
    EXPECT_FALSE(animation->Play("Missing"));
    Application::contentPath = saved;
}
