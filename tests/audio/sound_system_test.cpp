/*
 * Checks that each play method of the sound system starts the right source, that the sound switch
 * blocks them all, and that a missing source is logged. The fixture gives every field its own
 * source and keeps the same pointers in an array, so a test can name a source by index. A test
 * calls a method and then asks Playing which indexes are active; StopAll clears the field between
 * calls. The static Instance is covered too, as the coin counter depends on it.
 */
#include "audio/sound_system.h"

#include <array>
#include <functional>

#include "audio/game_audio_types.h"
#include "audio/settings_game.h"
#include "audio_fixture.h"
#include "finish/currency_counter.h"
#include "platform/engine/random.h"

namespace {

// The sound system with a source of its own for every field, in field order.
class SoundSystemTest : public AudioWorldTest {
protected:
    static constexpr int kSources = 10;

    SoundSystemTest() {
        GameObject* object = GameObject::Create("Audio");
        object->SetActive(false);
        system = object->AddComponent<SoundSystem>();
        object->SetActive(true);
        // The positions here are the indexes used throughout: 0 to 4 for the single sounds, 5 to 8
        // for the ice cracks and 9 for powerUp. Reordering them would break the tables and the
        // numbers in the tests.
        AudioSource** fields[kSources] = {&system->clickSound, &system->rewardSound, &system->collectSound,
                                          &system->coinSound,  &system->winSound,    &system->iceCrack01,
                                          &system->iceCrack02, &system->iceCrack03,  &system->iceCrack04,
                                          &system->powerUp};
        for (int i = 0; i < kSources; ++i)
            *fields[i] = sources[i] = Source(object, "Sound" + std::to_string(i), tone, false, false);
    }

    // The indexes of the sources that play now.
    std::vector<int> Playing() const {
        std::vector<int> playing;
        for (int i = 0; i < kSources; ++i)
            if (sources[i]->isPlaying()) playing.push_back(i);
        return playing;
    }

    void StopAll() {
        for (AudioSource* s : sources) s->Stop();
    }

    SoundSystem* system = nullptr;
    std::array<AudioSource*, kSources> sources{};
};

struct OneShot {
    const char* name;
    // A pointer to member lets one loop call every method through std::invoke.
    void (SoundSystem::*play)();
    int source;  // index into the fixture's sources
};

const OneShot kOneShots[] = {
    {"SoundPlayClick", &SoundSystem::SoundPlayClick, 0},
    {"SoundPlayCollectReward", &SoundSystem::SoundPlayCollectReward, 1},
    {"SoundPlayCollect", &SoundSystem::SoundPlayCollect, 2},
    {"SoundPlayCoin", &SoundSystem::SoundPlayCoin, 3},
    {"SoundPlayWin", &SoundSystem::SoundPlayWin, 4},
    {"SoundPowerUp", &SoundSystem::SoundPowerUp, 9},
};

TEST_F(SoundSystemTest, EachOneShotPlaysItsOwnSourceOnce) {
    EXPECT_EQ(SoundSystem::Instance, system);
    for (const OneShot& shot : kOneShots) {
        // The tone of the previous shot may still be running and would show up as a second index.
        StopAll();
        std::invoke(shot.play, system);
        EXPECT_EQ(Playing(), std::vector<int>{shot.source}) << shot.name;
        EXPECT_GT(Output(), 0) << shot.name;
        EXPECT_FALSE(sources[shot.source]->loop) << shot.name;
    }
}

TEST_F(SoundSystemTest, WithSoundOffNothingPlays) {
    SettingsGame::isSound = false;
    for (const OneShot& shot : kOneShots) std::invoke(shot.play, system);
    system->SoundPlayIceCrack();
    EXPECT_TRUE(Playing().empty());
    // Asks the mixer as well, so a voice started outside the fixture's ten sources would also be
    // caught.
    EXPECT_EQ(mixer->voiceCount(), 0);
    // The switch is read at each call.
    SettingsGame::isSound = true;
    system->SoundPlayCoin();
    EXPECT_EQ(Playing(), std::vector<int>{3});
}

TEST_F(SoundSystemTest, IceCrackPicksEachOfItsFourSourcesWithEqualChance) {
    // A fixed seed makes the sequence of picks the same on each run, so the tolerance below cannot
    // fail by chance now and then.
    Random::InitState(7);
    std::array<int, kSources> picked{};
    const int calls = 4000;
    for (int n = 0; n < calls; ++n) {
        StopAll();
        system->SoundPlayIceCrack();
        std::vector<int> playing = Playing();
        // Stops the test unless exactly one source plays, which also makes front() valid.
        ASSERT_EQ(playing.size(), 1u);
        ++picked[playing.front()];
    }
    // With 4000 calls each source should be picked about 1000 times, give or take 200. Index 5 is
    // iceCrack01, hence the minus 4 in the message.
    for (int i = 5; i <= 8; ++i) EXPECT_NEAR(picked[i], calls / 4, calls / 20) << "iceCrack0" << i - 4;
    EXPECT_EQ(picked[5] + picked[6] + picked[7] + picked[8], calls);
}

TEST_F(SoundSystemTest, AMissingSourceIsLoggedAndTheRestStillPlay) {
    // Only the field is cleared; the source object still exists in the fixture's array, so Playing
    // can go on reading it.
    system->coinSound = nullptr;
    system->SoundPlayCoin();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SoundSystem-SoundPlayCoin-coinSound is null"));
    system->SoundPlayWin();
    EXPECT_EQ(Playing(), std::vector<int>{4});
}

TEST_F(SoundSystemTest, TheCurrencyCountersCoinRunUsesTheCoinSound) {
    // The counter's own playCoinSound is cleared, yet the coin source at index 3 is still expected
    // to play.
    CurrencyCounter::playCoinSound = nullptr;
    CurrencyCounter::PlayCoin();
    EXPECT_EQ(Playing(), std::vector<int>{3});
    // Without a sound system the run is silent and harmless.
    GameObject::Destroy(system->gameObject());
    // Instance is read only after a frame has run, once the destroyed object has had the chance to
    // go.
    Frame();
    EXPECT_EQ(SoundSystem::Instance, nullptr);
    CurrencyCounter::PlayCoin();
}

TEST_F(SoundSystemTest, TheLastOneCreatedIsTheInstance) {
    GameObject* other = GameObject::Create("OtherAudio");
    // The fixture's system is still alive here, so a second component takes over Instance without
    // the first being removed.
    auto* second = other->AddComponent<SoundSystem>();
    EXPECT_EQ(SoundSystem::Instance, second);
}

}  // namespace
