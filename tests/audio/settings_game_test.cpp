/*
 * Checks how the sound, music and vibration switches are loaded from the settings store. The store
 * decides between two paths: with the guard key at 1 the stored numbers become the flags,
 * otherwise all three are switched on. Each test prepares the store, calls Load and then reads the
 * static flags and the store back.
 */
#include "audio/settings_game.h"

#include <optional>

#include "audio_fixture.h"

namespace {

class SettingsGameTest : public AudioWorldTest {
protected:
    // The load is set off by creating the component and activating its object, so the store must
    // be filled before this call.
    void Load() {
        GameObject* object = GameObject::Create("Audio");
        object->SetActive(false);
        object->AddComponent<SettingsGame>();
        object->SetActive(true);
    }
};

TEST_F(SettingsGameTest, FirstLaunchWritesEverySwitchOnAndTheGuard) {
    // Cleared first, so that finding them true afterwards proves the load set them.
    SettingsGame::isSound = SettingsGame::isMusic = SettingsGame::isVibro = false;
    Load();
    EXPECT_TRUE(SettingsGame::isSound);
    EXPECT_TRUE(SettingsGame::isMusic);
    EXPECT_TRUE(SettingsGame::isVibro);
    for (const char* key : {"isSound", "isMusic", "isVibro", "CreateSettingsGame"}) {
        EXPECT_TRUE(SettingsStore::HasKey(key)) << key;
        EXPECT_EQ(SettingsStore::GetInt(key), 1) << key;
    }
}

struct StoredCase {
    std::optional<int> guard;  // "CreateSettingsGame"; nullopt: missing
    int sound, music, vibro;   // what the store held before the load
    bool isSound, isMusic, isVibro;
};

class SettingsGameStored : public SettingsGameTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsGameStored, FlagsAreTheStoredValuesOnceTheGuardIsSet) {
    const StoredCase& c = GetParam();
    // An absent guard and a guard of 0 are separate cases, and both lead to the first-run values.
    if (c.guard) SettingsStore::SetInt("CreateSettingsGame", *c.guard);
    SettingsStore::SetInt("isSound", c.sound);
    SettingsStore::SetInt("isMusic", c.music);
    SettingsStore::SetInt("isVibro", c.vibro);
    Load();
    EXPECT_EQ(SettingsGame::isSound, c.isSound);
    EXPECT_EQ(SettingsGame::isMusic, c.isMusic);
    EXPECT_EQ(SettingsGame::isVibro, c.isVibro);
    // A switch that loads as on must be stored as 1, and one that loads as off leaves its number
    // alone: a stored 2 reads as off and is still 2 afterwards.
    EXPECT_EQ(SettingsStore::GetInt("isSound"), c.isSound ? 1 : c.sound);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsGameStored,
                         ::testing::Values(StoredCase{1, 0, 1, 1, false, true, true},
                                           StoredCase{1, 1, 0, 0, true, false, false},
                                           // Only 1 means on.
                                           StoredCase{1, 2, -1, 1, false, false, true},
                                           // Without the guard the first-run values replace what was there.
                                           StoredCase{std::nullopt, 0, 0, 0, true, true, true},
                                           StoredCase{0, 0, 0, 0, true, true, true}));

}  // namespace
