/*
 * Tests the audio source component against a headless mixer inside a small world that is stepped
 * by hand. Sources start, pause and stop voices in the mixer, and the tests watch them through the
 * voice count, the reported time and the mixed level. World frames carry changed fields to the
 * voices and move playback on. The last test covers how a clip name in scene data becomes a clip
 * on the source and back.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_types.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {

// The mixer is declared before the world so it outlives every source.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The world gets a plain pointer while the fixture keeps ownership. As a system of the
        // world, the mixer advances with world.Frame.
        world.AddSystem(mixer.get());
    }

    // A source on an object that was inactive while it was configured, as a scene builds it.
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool playOnAwake) {
        GameObject* object = GameObject::Create("Speaker");
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->playOnAwake = playOnAwake;
        // Activation is what starts a play-on-awake source, so the clip and the flag must be set
        // before this line.
        object->SetActive(true);
        return source;
    }

    float Level() {
        // The last of 512 frames is returned because a volume change slews, and by then it has
        // settled. Each call also moves playing voices on by 512 frames.
        std::vector<float> out(2 * 512);
        mixer->MixInto(out.data(), 512);
        return out.back();
    }

    std::unique_ptr<AudioMixer> mixer = AudioMixer::OpenHeadless();
    World world;
    std::shared_ptr<AudioClip> second = std::make_shared<AudioClip>("second", 1, std::vector<float>(44100, 1.0f));
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsAndStopEnds) {
    AudioSource* source = Source(second, true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Level(), 1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer->voiceCount(), 0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachTheVoiceEachFrame) {
    AudioSource* source = Source(second, false);
    source->loop = true;
    source->Play();
    // Set after Play, so it reaches the running voice only with the next world frame.
    source->volume = 0.25f;
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(Level(), 0.25f);
    source->mute = true;
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(Level(), 0);
    // Muting silences the voice but keeps it playing.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAsFramesPass) {
    AudioSource* source = Source(second, true);
    // 30 frames of 1/60 s reach 0.5 s; 31 more make 61/60 s, just past the end of the one-second
    // clip.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    for (int i = 0; i < 31; ++i) world.Frame(1.0f / 60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer->voiceCount(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseResumes) {
    AudioSource* source = Source(second, true);
    world.Frame(1.0f / 60);
    source->Pause();
    // Ten frames pass while paused, yet the time must stay at the single frame played before.
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f / 60, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingEndsEveryVoice) {
    AudioSource* first = Source(second, true);
    first->PlayOneShot(second, 0.5f);
    AudioSource* other = Source(second, true);
    other->PlayOneShot(second);
    // Each source has its play-on-awake voice and one one-shot, so two sources make four.
    EXPECT_EQ(mixer->voiceCount(), 4);

    first->SetEnabled(false);
    EXPECT_EQ(mixer->voiceCount(), 2);
    // Play on a disabled source must start nothing.
    first->Play();
    EXPECT_EQ(mixer->voiceCount(), 2);

    GameObject::Destroy(other->gameObject());
    // The count is checked after a frame, by which time the destruction has been carried out.
    world.Frame(1.0f / 60);
    EXPECT_EQ(mixer->voiceCount(), 0);
}

TEST_F(AudioSourceTest, SceneFilesNameTheClip) {
    // Must run before the lookup below, whose result is dereferenced unchecked.
    RegisterAudioTypes();
    const FieldInfo* field = TypeRegistry::Find("AudioSource")->FindField("clip");
    ASSERT_TRUE(field);
    AudioSource* source = Source(nullptr, false);
    ReadContext ctx;
    std::string error;
    ASSERT_TRUE(field->read(source, Json("coin"), ctx, error)) << error;
    // Compares pointers: the source holds the very clip that a lookup returns.
    EXPECT_EQ(source->clip, AudioClips::Get("coin"));
    EXPECT_EQ(field->write(source), Json("coin"));
    EXPECT_FALSE(field->read(source, Json("no_such_clip"), ctx, error));
    EXPECT_NE(error.find("no_such_clip"), std::string::npos);
    // JSON null is a valid value that clears the clip, unlike an unknown name, which fails.
    ASSERT_TRUE(field->read(source, Json(nullptr), ctx, error));
    EXPECT_FALSE(source->clip);
}

}  // namespace
