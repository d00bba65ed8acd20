/*
 * Drives an audio mixer by hand and checks the samples it writes and the state of its voices. Most
 * tests play small synthetic clips on a headless mixer, pull interleaved stereo frames, and
 * compare them with values worked out from gain, pitch and position. A voice moves on either by
 * being mixed or, on the headless mixer, by EndFrame using the frame time. Listener settings are
 * static state shared by every mixer, so the fixture resets statics around each test. The last two
 * tests use no fixture: one reads a clip directly, the other opens a mixer through the device
 * path.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"

namespace {

// With the default value of 1, each output sample equals the total gain, so tests can read gains
// straight from the buffer.
std::shared_ptr<AudioClip> Constant(int frames, float value = 1) {
    return std::make_shared<AudioClip>("constant", 1, std::vector<float>(frames, value));
}

// Sample i is i / 1000, so interpolation and wrapping are visible in the values.
std::shared_ptr<AudioClip> Ramp(int frames) {
    std::vector<float> data(frames);
    for (int i = 0; i < frames; ++i) data[i] = i / 1000.0f;
    return std::make_shared<AudioClip>("ramp", 1, std::move(data));
}

class MixerTest : public ::testing::Test {
protected:
    // The gain test ends with the listener volume at 0 and does not put it back, so later tests
    // depend on these resets.
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
    }
    void TearDown() override { Statics::ResetAll(); }

    std::vector<float> Pull(int frames) {
        // The fill of -9 exposes any sample MixInto leaves unwritten or adds to instead of
        // overwriting. Frame i has its left value at 2 * i and its right value at 2 * i + 1.
        std::vector<float> out(2 * frames, -9.0f);
        mixer->MixInto(out.data(), frames);
        return out;
    }

    std::unique_ptr<AudioMixer> mixer = AudioMixer::OpenHeadless();
};

TEST_F(MixerTest, GainIsVoiceTimesMasterTimesListener) {
    struct Case {
        float volume, master, listener, expected;
    };
    const Case cases[] = {
        {0.5f, 1, 1, 0.5f},   {1, 0.5f, 1, 0.5f}, {0.5f, 0.5f, 1, 0.25f},
        {1, 1, 0.25f, 0.25f}, {1, 0, 1, 0},       {1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The previous case's clip has 4000 frames and only 512 were pulled, so without this it
        // would still sound and add to the next case.
        mixer->StopAll();
        mixer->SetMasterVolume(c.master);
        AudioListener::volume = c.listener;
        // The settings are, in order, volume, pitch, loop and paused.
        mixer->Play(Constant(4000), {c.volume, 1, false, false});
        std::vector<float> out = Pull(512);
        // Checking from the very first frame shows that a new voice starts at its full gain, not
        // slewing up from zero.
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_FLOAT_EQ(out[i], c.expected)
                << "volume " << c.volume << " master " << c.master << " listener " << c.listener << " at " << i;
    }
}

TEST_F(MixerTest, PitchChangesHowManyFramesAClipLasts) {
    struct Case {
        float pitch;
        int frames;
    };
    // The count is 1000 / pitch rounded up: at pitch 3, frame 333 reads position 999, the last
    // sample, and frame 334 would read 1002, so 334 frames sound.
    for (Case c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 2000}, Case{3, 334}}) {
        AudioMixer::VoiceId voice = mixer->Play(Constant(1000), {1, c.pitch, false, false});
        std::vector<float> out = Pull(2500);
        // At pitch 0.5 the last frame, 1999, reads position 999.5, past the last sample. It must
        // still give 1, so a clip that does not loop may not blend towards zero there.
        EXPECT_FLOAT_EQ(out[2 * (c.frames - 1)], 1) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(out[2 * c.frames], 0) << "pitch " << c.pitch;
        EXPECT_FALSE(mixer->Exists(voice)) << "pitch " << c.pitch;
    }
}

TEST_F(MixerTest, SlowPlaybackInterpolatesBetweenSamples) {
    mixer->Play(Ramp(100), {1, 0.5f, false, false});
    std::vector<float> out = Pull(8);
    // Frame 3 is at position 1.5, halfway between 0.001 and 0.002, so it reads 0.0015.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], i * 0.5f / 1000, 1e-6f) << i;
}

TEST_F(MixerTest, LoopingWrapsToTheStartAndKeepsItsVoice) {
    AudioMixer::VoiceId voice = mixer->Play(Ramp(100), {1, 1, true, false});
    // 250 frames cross the end of the 100-frame clip twice and stop at position 50. Frame 230
    // reads sample 30.
    std::vector<float> out = Pull(250);
    EXPECT_NEAR(out[2 * 99], 0.099f, 1e-6f);
    EXPECT_NEAR(out[2 * 100], 0.0f, 1e-6f);
    EXPECT_NEAR(out[2 * 230], 0.030f, 1e-6f);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    EXPECT_NEAR(mixer->Time(voice), 50.0 / AudioMixer::frequency, 1e-9);
}

TEST_F(MixerTest, OneShotEndsAndFreesItsVoice) {
    mixer->Play(Constant(5000, 0.25f), {1, 1, true, false});
    // The shot adds 0.5 * 0.5 = 0.25 to the loop's 0.25, so the sum is 0.5 for frames 0 to 299 and
    // 0.25 from frame 300 on.
    AudioMixer::VoiceId shot = mixer->PlayOneShot(Constant(300, 0.5f), 0.5f);
    std::vector<float> out = Pull(512);
    EXPECT_FLOAT_EQ(out[2 * 299], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 300], 0.25f);
    EXPECT_FALSE(mixer->Exists(shot));
    EXPECT_EQ(mixer->voiceCount(), 1);
}

TEST_F(MixerTest, MonoFeedsBothChannelsAndStereoKeepsThem) {
    // Two stereo frames of 0.5 left and -0.25 right. The mono 0.125 is added to both sides, giving
    // 0.625 and -0.125.
    mixer->Play(std::make_shared<AudioClip>("lr", 2, std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f}),
                {1, 1, true, false});
    mixer->Play(Constant(10, 0.125f), {1, 1, true, false});
    std::vector<float> out = Pull(2);
    EXPECT_FLOAT_EQ(out[0], 0.625f);
    EXPECT_FLOAT_EQ(out[1], -0.125f);
}

TEST_F(MixerTest, PausedVoicesAndAPausedMixerHoldTheirPlace) {
    AudioMixer::VoiceId voice = mixer->Play(Constant(10000), {1, 1, false, false});
    // Moves the voice to frame 100. The three silent pulls that follow must not move it, so its
    // time is still 100 frames at the end.
    Pull(100);
    mixer->Set(voice, {1, 1, false, true});
    // Pausing silences the very first frame, whereas a volume change slews.
    EXPECT_FLOAT_EQ(Pull(100)[0], 0);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    mixer->Set(voice, {1, 1, false, false});
    mixer->SetPaused(true);
    EXPECT_FLOAT_EQ(Pull(100)[0], 0);
    mixer->SetPaused(false);
    AudioListener::pause = true;
    EXPECT_FLOAT_EQ(Pull(100)[0], 0);
    AudioListener::pause = false;
    EXPECT_NEAR(mixer->Time(voice), 100.0 / AudioMixer::frequency, 1e-9);
    EXPECT_FLOAT_EQ(Pull(1)[0], 1);
}

TEST_F(MixerTest, AVolumeChangeSlewsInsteadOfJumping) {
    AudioMixer::VoiceId voice = mixer->Play(Constant(10000), {1, 1, false, false});
    // Mixing at full volume first gives the slew a gain to start from.
    Pull(64);
    mixer->Set(voice, {0, 1, false, false});
    std::vector<float> out = Pull(512);
    // The first frame has already begun to fall but is still close to 1; by frame 300 the gain has
    // reached 0.
    EXPECT_GT(out[0], 0.9f);
    EXPECT_LT(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[2 * 300], 0);
}

TEST_F(MixerTest, StopEndsTheVoiceAtOnce) {
    AudioMixer::VoiceId voice = mixer->Play(Constant(10000), {1, 1, true, false});
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->Exists(voice));
    // With no voices left, the mixer must still write zeros over the whole buffer.
    EXPECT_FLOAT_EQ(Pull(4)[0], 0);
    // A null clip starts nothing and returns 0, the id that stands for no voice.
    EXPECT_EQ(mixer->Play(nullptr, {}), 0u);
}

TEST_F(MixerTest, HeadlessMixerAdvancesWithTheFrameTime) {
    AudioMixer::VoiceId voice = mixer->Play(Constant(10000), {1, 1, false, false});
    float saved = Time::unscaledDeltaTime;
    Time::unscaledDeltaTime = 1.0f / 60;
    // Six frames of 1/60 s make 0.1 s, and no samples are pulled, so EndFrame alone moves the
    // voice.
    for (int i = 0; i < 6; ++i) mixer->EndFrame();
    // The frame time is static, so it is put back for the tests that follow.
    Time::unscaledDeltaTime = saved;
    EXPECT_NEAR(mixer->Time(voice), 0.1, 1.0 / AudioMixer::frequency);
}

// A clip made from a recipe: headless, its voice runs its whole length and ends without the
// samples ever being made; the first real mix makes them, once.
TEST_F(MixerTest, AClipIsMadeOnlyWhenSomethingMixesIt) {
    int made = 0;
    auto clip = std::make_shared<AudioClip>("recipe", 1, 600, [&made] {
        ++made;
        return std::vector<float>(600, 0.5f);
    });
    // The length comes from the announced 600 frames and does not run the recipe.
    EXPECT_FLOAT_EQ(clip->length(), 600.0f / AudioClip::frequency);
    AudioMixer::VoiceId voice = mixer->Play(clip, {1, 1, false, false});
    float saved = Time::unscaledDeltaTime;
    Time::unscaledDeltaTime = 1.0f / 60;
    // One frame of 1/60 s covers more than 600 samples, so a single EndFrame runs the voice to its
    // end.
    mixer->EndFrame();
    Time::unscaledDeltaTime = saved;
    EXPECT_FALSE(mixer->Exists(voice));
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(clip->made());

    mixer->Play(clip, {1, 1, false, false});
    EXPECT_FLOAT_EQ(Pull(4)[0], 0.5f);
    // A second mix of the same clip must reuse the samples, which keeps the count at 1.
    Pull(4);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->made());
}

// A recipe that makes the wrong amount keeps the length its voices were timed by, and says so.
TEST(AudioClipRecipe, KeepsItsAnnouncedLength) {
    Log::SetEcho(false);
    Log::Clear();
    const int made[] = {100, 300};
    for (int frames : made) {
        AudioClip clip("odd", 2, 200, [frames] { return std::vector<float>(2 * frames, 0.25f); });
        EXPECT_EQ(clip.data().size(), 400u) << frames;
        EXPECT_EQ(clip.samples(), 200) << frames;
        // Samples are interleaved, so 200 stereo frames need 400 values. 100 frames give 200
        // values and the rest is filled with zeros; 300 give 600 and the surplus is cut. The last
        // right-hand sample tells the two apart.
        EXPECT_FLOAT_EQ(clip.Sample(199, 1), frames > 200 ? 0.25f : 0.0f) << frames;
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "audio clip 'odd': made 200 values, expected 400"));
}

TEST(MixerDevice, FallsBackToTheDummyDriverWhenNoDriverWorks) {
    Log::SetEcho(false);
    // SDL picks its audio driver from this variable, so an unknown name makes the normal opening
    // fail. It is unset right after Open so that it does not affect later ones.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::unique_ptr<AudioMixer> mixer = AudioMixer::Open();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(mixer->backend(), AudioMixer::Backend::Dummy);
    EXPECT_EQ(AudioMixer::Current(), mixer.get());
    // Looped because the device may mix at any moment, and a 100-frame clip played once could end
    // before the check.
    AudioMixer::VoiceId voice = mixer->Play(Constant(100), {1, 1, true, false});
    EXPECT_TRUE(mixer->IsPlaying(voice));
    // A mixer with a device makes a clip as it starts, so the audio thread never has to.
    auto clip = std::make_shared<AudioClip>("recipe", 1, 100, [] { return std::vector<float>(100, 0.5f); });
    mixer->Play(clip, {1, 1, true, false});
    EXPECT_TRUE(clip->made());
}

}  // namespace
