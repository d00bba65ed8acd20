/*
 * Checks the background music's level and how it follows the sound switch, alongside an engine
 * that obeys the same switch. Each test calls Build, which creates both objects and runs a first
 * frame, then changes a switch or a level and runs another frame before reading the sources.
 * Levels are read in two places: the volume on a source, and the mixed output, which also reflects
 * the listener's volume. The switch is a static flag, so a test that flips it must call SetOnOff
 * on both components.
 */
#include "audio/music_system.h"

#include "audio/engine_sound.h"
#include "audio/settings_game.h"
#include "audio_fixture.h"
#include "platform/audio/audio_listener.h"

namespace {

// The main scene's audio object as the content builds it: the switches, the music system and
// its looping source, plus one engine with a single driven layer at a constant level.
class MusicSystemTest : public AudioWorldTest {
protected:
    // Not done in the constructor, because the stored switch has to be written before the settings
    // component loads it. Both sources start at volume 0, so the levels seen later were set by the
    // components.
    void Build() {
        GameObject* object = GameObject::Create("Audio");
        object->SetActive(false);
        object->AddComponent<SettingsGame>();
        music = object->AddComponent<MusicSystem>();
        object->SetActive(true);
        music->backgroundMusic = Source(object, "Music", tone, true, true, 0);

        GameObject* car = GameObject::Create("Car");
        car->SetActive(false);
        engine = car->AddComponent<EngineSound>();
        engine->idleVolCurve = Curve::Constant(0, 1, 0.5f);
        engine->idlePitchCurve = Curve::Constant(0, 1, 1);
        car->SetActive(true);
        engine->engineIdle = Source(car, "Idle", tone, true, true, 0);
        Frame();
    }

    MusicSystem* music = nullptr;
    EngineSound* engine = nullptr;
};

TEST_F(MusicSystemTest, MusicStartsWithTheSceneAtTheLevelOfTheStoredSwitch) {
    struct Case {
        int stored;
        float music, engine;
    };
    for (const Case& c : {Case{1, 0.2f, 0.5f}, Case{0, 0, 0}}) {
        // With the guard at 1 the stored isSound is used; without it the load would put the
        // first-run values in its place.
        SettingsStore::SetInt("CreateSettingsGame", 1);
        SettingsStore::SetInt("isSound", c.stored);
        Build();
        EXPECT_EQ(MusicSystem::Instance, music);
        EXPECT_TRUE(music->backgroundMusic->isPlaying());
        EXPECT_TRUE(music->backgroundMusic->loop);
        EXPECT_FLOAT_EQ(music->backgroundMusic->volume, c.music) << "isSound " << c.stored;
        EXPECT_FLOAT_EQ(engine->engineIdle->volume, c.engine) << "isSound " << c.stored;
        // The next pass builds a second pair, so the first is destroyed and given a frame to go
        // away.
        for (GameObject* root : {music->gameObject(), engine->gameObject()}) GameObject::Destroy(root);
        Frame();
    }
}

TEST_F(MusicSystemTest, TogglingTheSwitchSilencesAndRestoresMusicAndEngineAtOnce) {
    Build();
    // Proves that sound was coming out, without which the zero further down would mean nothing.
    ASSERT_GT(Output(), 0);
    SettingsGame::isSound = false;
    music->SetOnOff();
    engine->SetOnOff();
    Frame();
    EXPECT_FLOAT_EQ(music->masterVolume, 0);
    EXPECT_FLOAT_EQ(engine->systemVolume, 0);
    EXPECT_FLOAT_EQ(Output(), 0);
    // Silenced, not stopped: the loops carry on where they are.
    EXPECT_TRUE(music->backgroundMusic->isPlaying());
    EXPECT_TRUE(engine->engineIdle->isPlaying());

    SettingsGame::isSound = true;
    music->SetOnOff();
    engine->SetOnOff();
    Frame();
    EXPECT_FLOAT_EQ(music->backgroundMusic->volume, 0.2f);
    EXPECT_FLOAT_EQ(engine->engineIdle->volume, 0.5f);
}

TEST_F(MusicSystemTest, TheMusicLevelIsSystemTimesMasterVolume) {
    Build();
    music->systemVolume = 0.5f;
    Frame();
    // The product 0.5 * 0.2, where 0.2 is the usual music level.
    EXPECT_FLOAT_EQ(music->backgroundMusic->volume, 0.1f);
}

TEST_F(MusicSystemTest, AnAdvertisementsMuteLeavesTheMusicLevelAlone) {
    Build();
    // Mutes at the listener, behind the sources: the output drops to zero while the music source
    // keeps its 0.2.
    AudioListener::volume = 0;
    Frame();
    EXPECT_FLOAT_EQ(Output(), 0);
    EXPECT_FLOAT_EQ(music->backgroundMusic->volume, 0.2f);
    AudioListener::volume = 1;
    Frame();
    EXPECT_GT(Output(), 0);
}

}  // namespace
