/*
 * Exercises the progress values that GlobalVariables holds in static fields together with the
 * settings store that backs them. The tests call Launch() to play an application start, and a
 * second call plays a restart: statics and world are rebuilt while the store is left alone, so a
 * value that survives must have been read back from it. In between, tests change balances,
 * upgrades, stars or raw keys, then compare the static fields with the stored ones. Log errors are
 * counted where bad input is expected to be reported.
 */
#include "core/global_variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/control_version_new_update.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"

using Types::TypeCurrency;

namespace {

// A launch of the first scene: the version guard's object, then the progress store's.
class ProgressStoreTest : public ::testing::Test {
protected:
    // Launch() is not called here because a test may need to seed the store first, as the version
    // guard test does.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        SettingsStore::UseMemoryBackend();
    }
    void TearDown() override { Statics::ResetAll(); }

    // The old world is released before make_unique builds the next, since plain assignment would
    // construct the new one while the old still exists. The guard is created before
    // GlobalVariables so that an outdated store is emptied before progress is read from it. The
    // frame lets both components start up.
    void Launch() {
        Statics::ResetAll();
        world_.reset();
        world_ = std::make_unique<World>();
        GameObject::Create("ControlVersionNewUpdate")->AddComponent<ControlVersionNewUpdate>();
        GameObject::Create("GlobalVariables")->AddComponent<GlobalVariables>();
        world_->Frame(1.0f / 60);
        SettingsStore::EndFrame();
    }

    std::unique_ptr<World> world_;
};

TEST_F(ProgressStoreTest, FirstLaunchWritesEveryKey) {
    Launch();
    // The fallback of -1 differs from the expected 0, so a missing key cannot pass as a stored
    // zero.
    for (const char* key : {"SoftCurrency1", "SoftCurrency2", "SoftCurrency3", "HardCurrency1", "HardCurrency2",
                            "HardCurrency3", "HardCurrency4", "HardCurrency5", "UpdateParameter1", "UpdateParameter2",
                            "UpdateParameter3", "CurrentSkinCar", "CurrentSkinEngine", "CurrentSkinWheels",
                            "CurrentSkinGroupCar", "CurrentSkinGroupEngine", "CurrentSkinGroupWheels", "TestDrive"}) {
        ASSERT_TRUE(SettingsStore::HasKey(key)) << key;
        EXPECT_EQ(SettingsStore::GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(SettingsStore::GetInt("WorldOfGame"), 1);
    EXPECT_EQ(SettingsStore::GetInt("LevelOfGame"), 1);
    EXPECT_EQ(SettingsStore::GetInt("SetGlobalVariablesValue"), 1);
    EXPECT_EQ(SettingsStore::GetInt("VersionTovel"), 1);

    std::string stars = SettingsStore::GetString("LevelStars");
    // A thousand levels are joined by 999 colons, with no separator after the last.
    EXPECT_EQ(std::count(stars.begin(), stars.end(), ':'), 999);
    EXPECT_EQ(stars.substr(0, 4), "0:0:");
    ASSERT_EQ(GlobalVariables::levelsStars.size(), 1000u);
    EXPECT_EQ(std::count(GlobalVariables::levelsStars.begin(), GlobalVariables::levelsStars.end(), 0), 1000);

    std::string name = GlobalVariables::playerName;
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(name.substr(0, 6), "Player");
    // Six letters leave four characters for the number. A result of at least 1000 is only possible
    // if all four are digits.
    int digits = std::stoi(name.substr(6));
    EXPECT_GE(digits, 1000);
    EXPECT_LE(digits, 9998);
    EXPECT_EQ(SettingsStore::GetString("PlayerName"), name);
    EXPECT_EQ(GlobalVariables::levelOfGame, 1);
    EXPECT_EQ(GlobalVariables::worldOfGame, 1);
}

// The new values go into the store alone, not into the static fields, so 250 and 7 can only appear
// there through loading. An unchanged name shows that the second launch did not pick another one.
TEST_F(ProgressStoreTest, SecondLaunchRewritesNothingAndLoadsStoredValues) {
    Launch();
    std::string name = GlobalVariables::playerName;
    SettingsStore::SetInt("SoftCurrency1", 250);
    SettingsStore::SetInt("LevelOfGame", 7);
    Launch();
    EXPECT_EQ(GlobalVariables::softCurrency1, 250);
    EXPECT_EQ(GlobalVariables::levelOfGame, 7);
    EXPECT_EQ(GlobalVariables::playerName, name);
}

// The seeded store claims to be initialised but lacks VersionTovel, the key a launch leaves at 1.
// After the wipe the defaults are written again, which is why SetGlobalVariablesValue is back at 1
// while the 900 is gone. On the next launch the balance of 40 stays.
TEST_F(ProgressStoreTest, VersionGuardEmptiesAnOldStoreOnce) {
    SettingsStore::SetInt("SoftCurrency1", 900);
    SettingsStore::SetInt("SetGlobalVariablesValue", 1);
    SettingsStore::SetString("FromAnOlderVersion", "x");
    Launch();
    EXPECT_FALSE(SettingsStore::HasKey("FromAnOlderVersion"));
    EXPECT_EQ(GlobalVariables::softCurrency1, 0);
    EXPECT_EQ(SettingsStore::GetInt("SetGlobalVariablesValue"), 1);

    SettingsStore::SetInt("SoftCurrency1", 40);
    Launch();
    EXPECT_EQ(GlobalVariables::softCurrency1, 40);
}

TEST_F(ProgressStoreTest, SubstractGoesBelowZeroAndStores) {
    Launch();
    GlobalVariables::CurrencySet(100, TypeCurrency::soft1, true);
    GlobalVariables::CurrencySubstract(300, TypeCurrency::soft1, true);
    // Balance -= amount, with no floor.
    EXPECT_EQ(GlobalVariables::softCurrency1, -200);
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), -200);
    // With a balance of -200, a price of 1 is refused and a price of -200 is accepted, so an
    // amount equal to the balance counts as enough.
    EXPECT_FALSE(GlobalVariables::CurrencyEnough(1, TypeCurrency::soft1));
    EXPECT_TRUE(GlobalVariables::CurrencyEnough(-200, TypeCurrency::soft1));
}

// A save writes all balances, not just the one being changed: saving hard3 also stores the pending
// 50 of soft1 and the 6 assigned directly to soft2.
TEST_F(ProgressStoreTest, AddWithoutSaveReachesTheStoreWithTheNextSave) {
    Launch();
    GlobalVariables::CurrencyAdd(50, TypeCurrency::soft1, false);
    GlobalVariables::softCurrency2 = 6;
    EXPECT_EQ(GlobalVariables::GetCurrencyForType(TypeCurrency::soft1), 50);
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 0);
    GlobalVariables::CurrencyAdd(1, TypeCurrency::hard3, true);
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 50);
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency2"), 6);
    EXPECT_EQ(SettingsStore::GetInt("HardCurrency3"), 1);
}

TEST_F(ProgressStoreTest, CurrencyOutsideTheEnumerationChangesNothing) {
    Launch();
    const auto bad = static_cast<TypeCurrency>(8);
    // Left unsaved on purpose: the 10 can reach the store only through a saving call made with the
    // bad type.
    GlobalVariables::CurrencySet(10, TypeCurrency::soft1, false);
    struct Case {
        const char* text;
        void (*call)(TypeCurrency);
    };
    // The texts must match the logged messages letter for letter, spelling included. The price of
    // -1000 would be affordable with any balance in this test, so a false result comes from the
    // bad type and not from the amount.
    const Case cases[] = {
        {"GlobalVariables-GetCurrencyForType-TypeCurrency is not standart",
         [](TypeCurrency t) { EXPECT_EQ(GlobalVariables::GetCurrencyForType(t), 0); }},
        {"GlobalVariables-CurrencyEnough-TypeCurrency is not standart",
         [](TypeCurrency t) { EXPECT_FALSE(GlobalVariables::CurrencyEnough(-1000, t)); }},
        {"GlobalVariables-CurrencySubstract-TypeCurrency is not standart",
         [](TypeCurrency t) { GlobalVariables::CurrencySubstract(5, t, true); }},
        {"GlobalVariables-CurrencyAdd-TypeCurrency is not standart",
         [](TypeCurrency t) { GlobalVariables::CurrencyAdd(5, t, true); }},
        {"GlobalVariables-CurrencySet-TypeCurrency is not standart",
         [](TypeCurrency t) { GlobalVariables::CurrencySet(5, t, true); }},
    };
    for (const Case& c : cases) {
        Log::Clear();
        c.call(bad);
        EXPECT_EQ(Log::ErrorCount(), 1) << c.text;
        EXPECT_TRUE(Log::Contains(c.text)) << c.text;
    }
    EXPECT_EQ(GlobalVariables::softCurrency1, 10);
    // The saving variants still saved every balance.
    EXPECT_EQ(SettingsStore::GetInt("SoftCurrency1"), 10);
}

// Indexes count from 0 and keys from 1, so index 1 is UpdateParameter2. The deleted key makes the
// save visible: it returns although index 3 changes nothing. Reading outside 0 to 2 gives 0.
TEST_F(ProgressStoreTest, UpgradeParameterOutsideTheRangeRewritesTheThreeKeysUnchanged) {
    Launch();
    GlobalVariables::UpgradeParameter(1);
    SettingsStore::DeleteKey("UpdateParameter1");
    GlobalVariables::UpgradeParameter(3);
    EXPECT_EQ(GlobalVariables::GetUpgradeParameter(0), 0);
    EXPECT_EQ(GlobalVariables::GetUpgradeParameter(1), 1);
    EXPECT_EQ(GlobalVariables::GetUpgradeParameter(3), 0);
    EXPECT_EQ(GlobalVariables::GetUpgradeParameter(-1), 0);
    EXPECT_TRUE(SettingsStore::HasKey("UpdateParameter1"));
    EXPECT_EQ(SettingsStore::GetInt("UpdateParameter2"), 1);
}

TEST_F(ProgressStoreTest, LevelStarsRoundTrip) {
    Launch();
    // Level indexes start at 0, so index 4 is the fifth entry, after four "0:" pairs.
    GlobalVariables::SetLevelStars(4, 3);
    GlobalVariables::SaveLevelsStars();
    std::string stars = SettingsStore::GetString("LevelStars");
    EXPECT_EQ(stars.substr(0, 10), "0:0:0:0:3:");
    EXPECT_EQ(std::count(stars.begin(), stars.end(), ':'), 999);
    Launch();
    EXPECT_EQ(GlobalVariables::levelsStars[4], 3);
    EXPECT_EQ(GlobalVariables::levelsStars.size(), 1000u);
}

// Five fields go in and five come out: "x", "2.5" and the empty one become 0 in place, so later
// levels keep their index. The three bad fields together log one error.
TEST_F(ProgressStoreTest, StoredStarsThatAreNotWholeNumbersReadAsZero) {
    Launch();
    SettingsStore::SetString("LevelStars", "1:x:2.5::3");
    Log::Clear();
    GlobalVariables::SplitData();
    EXPECT_EQ(GlobalVariables::levelsStars, (std::vector<int32_t>{1, 0, 0, 0, 3}));
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(ProgressStoreTest, StartAndEndFlagsHandOver) {
    Launch();
    GlobalVariables::StartLevel();
    EXPECT_TRUE(GlobalVariables::startLevel);
    EXPECT_FALSE(GlobalVariables::endLevel);
    GlobalVariables::EndLevel();
    EXPECT_FALSE(GlobalVariables::startLevel);
    EXPECT_TRUE(GlobalVariables::endLevel);
}

TEST_F(ProgressStoreTest, ProgressObjectSurvivesSceneLoads) {
    Launch();
    GameObject* go = world_->FindPath("GlobalVariables");
    ASSERT_NE(go, nullptr);
    // No scene is loaded here; belonging to the persistent scene is what is checked.
    EXPECT_EQ(go->scene(), world_->persistentScene());
}

}  // namespace
