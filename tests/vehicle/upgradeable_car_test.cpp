/*
 * Exercises how an upgradeable car turns stored upgrade levels into visible body and engine parts.
 * The fixture selects a car and an engine through static globals, the tests write levels into
 * static shop tables, and UpdateUpgradeable or SetUpgradeable then switches the parts on or off.
 * Each level picks one string of colon-separated part indexes. Shown reduces the result to a short
 * text that the tests compare.
 */
#include "vehicle/upgradeable_car.h"

#include <gtest/gtest.h>

#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"

namespace {

// A body with two optional body parts (levels "", "0", "0:1") and one engine part (levels "", "", "0").
class UpgradeableCarTest : public ::testing::Test {
protected:
    UpgradeableCarTest() {
        Log::SetEcho(false);
        Log::Clear();
        car = GameObject::Create("Body")->AddComponent<UpgradeableCar>();
        for (int i = 0; i < 2; ++i) car->bodyObject.push_back(GameObject::Create("BodyPart" + std::to_string(i), car->transform()));
        car->engineObject.push_back(GameObject::Create("EnginePart", car->transform()));
        car->upgradeBodyLevel = {"", "0", "0:1"};
        car->upgradeEngineLevel = {"", "", "0"};
        // Group and skin together pick the table entry: car group 1 with skin 3 reads
        // carPremiumUpgradeIndex[3], and engine group 2 with skin 4 reads
        // enginePrizeRoomUpgradeIndex[4]. The tests write to exactly these entries, so changing a
        // number here means changing them too.
        GlobalVariables::currentSkinGroupCar = 1;
        GlobalVariables::currentSkinCar = 3;
        GlobalVariables::currentSkinGroupEngine = 2;
        GlobalVariables::currentSkinEngine = 4;
    }
    // The tables and globals are static and outlive the fixture, so a level written by one test
    // could reach the next without these resets. The destructor body runs before the members are
    // destroyed, so world still exists here.
    ~UpgradeableCarTest() override {
        SettingShopCustomize::ResetCatalogue();
        Statics::ResetAll();
    }
    // Gives one digit per body part, a slash, then one digit per engine part. "10/0" means
    // BodyPart0 is active while BodyPart1 and the engine part are not.
    std::string Shown() const {
        std::string shown;
        for (GameObject* part : car->bodyObject) shown += part->activeSelf() ? "1" : "0";
        shown += "/";
        for (GameObject* part : car->engineObject) shown += part->activeSelf() ? "1" : "0";
        return shown;
    }

    World world;
    UpgradeableCar* car = nullptr;
};

struct Levels {
    int body;
    int engine;
    const char* shown;
};

class UpgradeableCarLevels : public UpgradeableCarTest, public ::testing::WithParamInterface<Levels> {};

TEST_P(UpgradeableCarLevels, ShowsThePartsListedAtTheSelectedProductsLevels) {
    SettingShopCustomize::carPremiumUpgradeIndex[3] = GetParam().body;
    SettingShopCustomize::enginePrizeRoomUpgradeIndex[4] = GetParam().engine;
    car->UpdateUpgradeable();
    EXPECT_EQ(Shown(), GetParam().shown);
}

// At level 1 the body string "0" shows BodyPart0 but the engine string is still empty, hence
// "10/0". At level 2 the strings "0:1" and "0" show everything. A negative body level shows no
// body part, like level 0.
INSTANTIATE_TEST_SUITE_P(ByLevel, UpgradeableCarLevels,
                         ::testing::Values(Levels{0, 0, "00/0"}, Levels{1, 1, "10/0"}, Levels{2, 2, "11/1"},
                                           Levels{9, 9, "11/1"},  // above the last string: the last one
                                           Levels{-3, 0, "00/0"}));

// No table is written here, so the full set comes from the argument and not from a stored level.
TEST_F(UpgradeableCarTest, TheOpponentShowsTheLastLevel) {
    car->SetUpgradeable(true);
    EXPECT_EQ(Shown(), "11/1");
}

TEST_F(UpgradeableCarTest, AGroupOutsideTheGarageCountsAsLevelZero) {
    // Under group 1 this stored 2 would show both body parts, so "00/0" proves that group 7 does
    // not read the table.
    SettingShopCustomize::carPremiumUpgradeIndex[3] = 2;
    GlobalVariables::currentSkinGroupCar = 7;
    car->UpdateUpgradeable();
    EXPECT_EQ(Shown(), "00/0");
}

TEST_F(UpgradeableCarTest, ABadIndexIsLoggedAndSkipped) {
    Log::Clear();
    // With two body parts, index 1 is valid and 5 is out of range. Part 1 must still appear, so
    // one bad index does not cancel the rest of its string.
    car->upgradeBodyLevel = {"1:5"};
    car->UpdateUpgradeable();
    EXPECT_EQ(Shown(), "01/0");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "UpgradeableCar-SetUpgradeable-"));
}

TEST_F(UpgradeableCarTest, ABodyWithoutOptionalPartsIgnoresRefreshes) {
    UpgradeableCar* plain = GameObject::Create("Plain")->AddComponent<UpgradeableCar>();
    // The string "0" names a part although bodyObject is empty. Setting notUpgrade has to keep
    // that index from being looked up and logged as an error.
    plain->upgradeBodyLevel = {"", "0"};
    plain->SetUpgradeable(true);
    EXPECT_TRUE(plain->notUpgrade);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
