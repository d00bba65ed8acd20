/*
 * Checks the shop catalogue's static state against the exact texts it reads and writes.
 * productAccess maps keys such as Category0.G1.P5 to open or locked, and nine arrays hold the
 * upgrade levels, one per category and group. A launch fills both from the store, writing defaults
 * on the first run. Opening, closing or raising a level changes memory only; a Save call then
 * writes the group's text. The fixture's Launch drops the statics but keeps the store, so what a
 * test sees after a relaunch has come through the stored text.
 */
#include "garage/setting_shop_customize.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "garage/garage_types.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/store/memory_backend.h"
#include "platform/store/settings_store.h"

namespace {

using Shop = SettingShopCustomize;

// A memory store that remembers every write, as "key=value" (strings quoted), in order.
class RecordingBackend : public MemoryBackend {
public:
    // Notes the write, then passes it on, so the store still works as a normal memory store.
    // Values that are not strings are recorded by their integer field.
    void Set(const std::string& key, const StoreValue& value) override {
        writes.push_back(key + "=" + (value.type == StoreValue::Type::String ? "\"" + value.s + "\"" : std::to_string(value.i)));
        MemoryBackend::Set(key, value);
    }
    std::vector<std::string> writes;
};

// Launches of the main scene's garage catalogue over one memory store.
class GarageCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        FreshStore();
    }
    void TearDown() override { Statics::ResetAll(); }

    // A memory store of our own, so the writes can be checked.
    void FreshStore() {
        // The plain pointer is taken before the move, since SettingsStore owns the backend
        // afterwards. store_ holds until the next SetBackend replaces it.
        auto backend = std::make_unique<RecordingBackend>();
        store_ = backend.get();
        SettingsStore::SetBackend(std::move(backend));
    }

    // Stands for a restart of the game: statics and world go, the store stays. The old world is
    // reset before the new one is made, because a plain assignment would build the second while
    // the first still lived. The frame at the end lets the component start and load the store.
    void Launch() {
        Statics::ResetAll();
        world_.reset();
        world_ = std::make_unique<World>();
        GameObject::Create("Garage")->AddComponent<SettingShopCustomize>();
        world_->Frame(1.0f / 60);
    }

    // How many keys of one group the access map holds.
    static int KeysOf(const std::string& groupKey) {
        int count = 0;
        // rfind from position 0 matches only at the start of the key, so this counts the keys that
        // begin with the group's prefix, adding 1 or 0 for each entry.
        for (const auto& entry : Shop::productAccess) count += entry.first.rfind(groupKey + ".P", 0) == 0;
        return count;
    }

    std::unique_ptr<World> world_;
    RecordingBackend* store_ = nullptr;
};

const char* const kGroupKeys[] = {"Category0.G0", "Category0.G1", "Category0.G2", "Category1.G0", "Category1.G1",
                                  "Category1.G2", "Category2.G0", "Category2.G1", "Category2.G2"};

TEST_F(GarageCatalogueTest, FirstRunWritesTheDefaultsInOrderAndOpensEachBasicProductZero) {
    Launch();
    // The order is part of the check. The three basic groups come first, then the other six by
    // category, the nine level texts and the gift values; the marker CreateSettingsShopCustomize
    // follows after all the defaults.
    const std::vector<std::string> expected = {
        "Category0.G0=\"1:0:0:0:0:0:0:0:0\"",      "Category1.G0=\"1:0:0:0:0:0:0:0:0\"",
        "Category2.G0=\"1:0:0:0:0:0:0:0:0\"",      "Category0.G1=\"0:0:0:0:0:0:0:0:0\"",
        "Category0.G2=\"0:0:0:0:0:0:0:0:0\"",      "Category1.G1=\"0:0:0:0:0:0:0:0:0\"",
        "Category1.G2=\"0:0:0:0:0:0:0:0:0\"",      "Category2.G1=\"0:0:0:0:0:0:0:0:0\"",
        "Category2.G2=\"0:0:0:0:0:0:0:0:0\"",      "CarBasicUpgrade=\"0:0:0:0:0:0:0:0:0:0\"",
        "CarPremiumUpgrade=\"0:0:0:0:0:0:0:0:0:0\"", "CarPrizeRoomUpgrade=\"0:0:0:0:0:0:0:0:0:0\"",
        "EngineBasicUpgrade=\"0:0:0:0:0:0:0:0:0:0\"", "EnginePremiumUpgrade=\"0:0:0:0:0:0:0:0:0:0\"",
        "EnginePrizeRoomUpgrade=\"0:0:0:0:0:0:0:0:0:0\"", "WheelsBasicUpgrade=\"0:0:0:0:0:0:0:0:0:0\"",
        "WheelsPremiumUpgrade=\"0:0:0:0:0:0:0:0:0:0\"", "WheelsPrizeRoomUpgrade=\"0:0:0:0:0:0:0:0:0:0\"",
        "GameGIFTStatus=\"0:0:0:0:0:0:0:0:0:0\"",   "GameGIFT=0",
        "GameGIFTProgress=0",                        "CreateSettingsShopCustomize=1",
    };
    EXPECT_EQ(store_->writes, expected);

    // Nine groups of nine keys, P0 to P8, from the nine-entry first-run texts.
    EXPECT_EQ(Shop::productAccess.size(), 81u);
    for (const char* group : kGroupKeys) {
        EXPECT_EQ(KeysOf(group), 9) << group;
        // G0 is the basic group, the one whose product 0 starts open.
        const bool basic = std::string(group).ends_with(".G0");
        EXPECT_EQ(Shop::IsProductOpened(std::string(group) + ".P0"), basic) << group;
    }
    // One open product 0 in the basic group of each of the three categories.
    EXPECT_EQ(Shop::GetTotalAccessItems(), 3);
    for (int c = 0; c < 3; ++c)
        for (int g = 0; g < 3; ++g) EXPECT_EQ(*Shop::UpgradeLevelsOf(c, g), Shop::UpgradeLevels{});
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(GarageCatalogueTest, SecondRunRewritesNothingAndLoadsTheStoredState) {
    Launch();
    SettingsStore::SetString("Category1.G2", "0:1:0:0:0:0:0:1");
    SettingsStore::SetString("WheelsPremiumUpgrade", "0:0:4:0:0:0:0:0:0:0");
    // The two SetString calls above were recorded as well, so the list is emptied to show just
    // what the launch writes.
    store_->writes.clear();

    Launch();
    EXPECT_TRUE(store_->writes.empty());
    EXPECT_TRUE(Shop::IsProductOpened("Category1.G2.P1"));
    EXPECT_TRUE(Shop::IsProductOpened("Category1.G2.P7"));
    // A group written back holds eight products; the others keep their nine.
    EXPECT_EQ(KeysOf("Category1.G2"), 8);
    // 81 keys of the first run less the one that an eight-entry text leaves out.
    EXPECT_EQ(Shop::productAccess.size(), 80u);
    // Category 2, group 1, product 2: the third entry of WheelsPremiumUpgrade.
    EXPECT_EQ(Shop::GetUpgradeLevel(2, 1, 2), 4);
    // The three starting products plus P1 and P7 of Category1.G2.
    EXPECT_EQ(Shop::GetTotalAccessItems(), 5);
}

TEST_F(GarageCatalogueTest, OpeningOrClosingThenStoringWritesEightEntries) {
    struct Case {
        void (*op)(int);
        int index;
        const char* group;
        const char* before;  // stored before the launch, or null for the first-run text
        const char* after;
    };
    // Nine cases open a product, one per category and group. The three closing cases belong to
    // category 0, the bodies. Two of those start from a stored text with several products open, to
    // show that the neighbours keep their flags.
    const Case cases[] = {
        {&Shop::OpenedC0ProductGroup1, 5, "Category0.G0", nullptr, "1:0:0:0:0:1:0:0"},
        {&Shop::OpenedC0ProductGroup2, 5, "Category0.G1", nullptr, "0:0:0:0:0:1:0:0"},
        {&Shop::OpenedC0ProductGroup3, 3, "Category0.G2", nullptr, "0:0:0:1:0:0:0:0"},
        {&Shop::OpenedC1ProductGroup1, 7, "Category1.G0", nullptr, "1:0:0:0:0:0:0:1"},
        {&Shop::OpenedC1ProductGroup2, 0, "Category1.G1", nullptr, "1:0:0:0:0:0:0:0"},
        {&Shop::OpenedC1ProductGroup3, 1, "Category1.G2", nullptr, "0:1:0:0:0:0:0:0"},
        {&Shop::OpenedC2ProductGroup1, 2, "Category2.G0", nullptr, "1:0:1:0:0:0:0:0"},
        {&Shop::OpenedC2ProductGroup2, 4, "Category2.G1", nullptr, "0:0:0:0:1:0:0:0"},
        {&Shop::OpenedC2ProductGroup3, 6, "Category2.G2", nullptr, "0:0:0:0:0:0:1:0"},
        {&Shop::ClosedC0ProductGroup1, 0, "Category0.G0", nullptr, "0:0:0:0:0:0:0:0"},
        {&Shop::ClosedC0ProductGroup2, 2, "Category0.G1", "1:1:1:1:1:1:1:1", "1:1:0:1:1:1:1:1"},
        {&Shop::ClosedC0ProductGroup3, 7, "Category0.G2", "1:0:0:0:0:0:0:1", "1:0:0:0:0:0:0:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " product " + std::to_string(c.index));
        // A new store per case, so no case sees the writes of the one before.
        FreshStore();
        Launch();
        if (c.before) {
            // Written after a first launch, because that launch would store its defaults over it;
            // the second launch then reads it.
            SettingsStore::SetString(c.group, c.before);
            Launch();
        }
        const std::string prefix = std::string(c.group) + ".P";
        // Each entry is one digit and a colon, so product i stands at character 2*i: product 5 is
        // character 10 of "1:0:0:0:0:1:0:0".
        const bool opens = std::string(c.after)[2 * c.index] == '1';
        store_->writes.clear();
        Log::Clear();

        c.op(c.index);
        EXPECT_TRUE(store_->writes.empty()) << "opening and closing do not store";
        EXPECT_EQ(Shop::IsProductOpened(prefix + std::to_string(c.index)), opens);
        // The first argument is the prefix of the map keys, the second the store key, and both
        // must name the same group. The save writes products 0 to 7, so the ninth key of the first
        // run drops out of the text.
        Shop::SaveCGroup(prefix, c.group);
        EXPECT_EQ(store_->writes, std::vector<std::string>{std::string(c.group) + "=\"" + c.after + "\""});
        EXPECT_TRUE(Log::Contains(LogLevel::Info, c.after));

        Launch();
        // After the relaunch the group is read from the eight-entry text, so it has lost its P8
        // key.
        EXPECT_EQ(KeysOf(c.group), 8);
        EXPECT_EQ(Shop::IsProductOpened(prefix + std::to_string(c.index)), opens);
    }
}

TEST_F(GarageCatalogueTest, EngineLevelsRaiseAndRoundTrip) {
    Launch();
    SettingsStore::SetString("EngineBasicUpgrade", "3:1:0:0:0:0:0:0:0:0");
    Launch();
    EXPECT_EQ(Shop::engineBasicUpgradeIndex[0], 3);
    EXPECT_EQ(Shop::engineBasicUpgradeIndex[1], 1);

    // Changes the array in memory; the store keeps the old level until the save on the next line.
    ++Shop::engineBasicUpgradeIndex[1];
    Shop::SaveEngineBasicUpgrade();
    EXPECT_EQ(SettingsStore::GetString("EngineBasicUpgrade"), "3:2:0:0:0:0:0:0:0:0");
    Launch();
    // Category 1, group 0, product 1: the entry raised from 1 to 2.
    EXPECT_EQ(Shop::GetUpgradeLevel(1, 0, 1), 2);
}

TEST_F(GarageCatalogueTest, NinthAndTenthLevelsLoadAndStoreAsZero) {
    Launch();
    SettingsStore::SetString("CarPrizeRoomUpgrade", "1:2:3:4:5:6:7:8:9:9");
    Launch();
    // The arrays and their texts have ten places but a group has eight products, so the last two
    // entries are dropped on load, without an error line.
    EXPECT_EQ(Shop::carPrizeRoomUpgradeIndex, (Shop::UpgradeLevels{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
    Shop::SaveCarPrizeRoomUpgrade();
    EXPECT_EQ(SettingsStore::GetString("CarPrizeRoomUpgrade"), "1:2:3:4:5:6:7:8:0:0");
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// Each group has its own array, save function and store key. A pair swapped in the catalogue would
// show up as a write to the wrong key or as a level missing after the relaunch.
TEST_F(GarageCatalogueTest, EachGroupsLevelsSurviveARelaunchThroughItsOwnKey) {
    struct Case {
        int category, group;
        Shop::UpgradeLevels* levels;
        void (*save)();
        const char* key;
    };
    const Case cases[] = {
        {0, 0, &Shop::carBasicUpgradeIndex, &Shop::SaveCarBasicUpgrade, "CarBasicUpgrade"},
        {0, 1, &Shop::carPremiumUpgradeIndex, &Shop::SaveCarPremiumUpgrade, "CarPremiumUpgrade"},
        {0, 2, &Shop::carPrizeRoomUpgradeIndex, &Shop::SaveCarPrizeRoomUpgrade, "CarPrizeRoomUpgrade"},
        {1, 0, &Shop::engineBasicUpgradeIndex, &Shop::SaveEngineBasicUpgrade, "EngineBasicUpgrade"},
        {1, 1, &Shop::enginePremiumUpgradeIndex, &Shop::SaveEnginePremiumUpgrade, "EnginePremiumUpgrade"},
        {1, 2, &Shop::enginePrizeRoomUpgradeIndex, &Shop::SaveEnginePrizeRoomUpgrade, "EnginePrizeRoomUpgrade"},
        {2, 0, &Shop::wheelsBasicUpgradeIndex, &Shop::SaveWheelsBasicUpgrade, "WheelsBasicUpgrade"},
        {2, 1, &Shop::wheelsPremiumUpgradeIndex, &Shop::SaveWheelsPremiumUpgrade, "WheelsPremiumUpgrade"},
        {2, 2, &Shop::wheelsPrizeRoomUpgradeIndex, &Shop::SaveWheelsPrizeRoomUpgrade, "WheelsPrizeRoomUpgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FreshStore();
        Launch();
        // The pointer itself is compared, so UpgradeLevelsOf must hand out the live array and not
        // a copy.
        EXPECT_EQ(Shop::UpgradeLevelsOf(c.category, c.group), c.levels);
        (*c.levels)[4] = 9;
        store_->writes.clear();
        c.save();
        EXPECT_EQ(store_->writes, std::vector<std::string>{std::string(c.key) + "=\"0:0:0:0:9:0:0:0:0:0\""});

        (*c.levels)[7] = 3;
        // The second way to store, chosen by category and group. Levels 9 and 3 must then come
        // back together from the same text.
        Shop::SaveUpgradeLevelsOf(c.category, c.group);
        Launch();
        EXPECT_EQ(Shop::GetUpgradeLevel(c.category, c.group, 4), 9);
        EXPECT_EQ(Shop::GetUpgradeLevel(c.category, c.group, 7), 3);
    }
}

TEST_F(GarageCatalogueTest, OutOfRangeAddressesChangeNothingAndSayWhy) {
    Launch();
    // Copies of the state before the calls, compared as a whole at the end, so a stray change to
    // any key would be noticed.
    const auto access = Shop::productAccess;
    const auto levels = Shop::carBasicUpgradeIndex;
    store_->writes.clear();
    struct Case {
        std::function<void()> call;
        const char* text;
    };
    // Product indexes run from 0 to 7, categories and groups from 0 to 2. A save needs a prefix
    // and a key of the same existing group, so Category0.G1.P with Category0.G2 is refused. A
    // level asked for at a bad address reads as 0.
    const Case cases[] = {
        // Product 8 exists in the first-run map, but its flag could not be stored.
        {[] { Shop::OpenedC0ProductGroup1(8); }, "SettingShopCustomize-OpenedC0ProductGroup1-product index is out of range"},
        {[] { Shop::OpenedC2ProductGroup3(-1); }, "SettingShopCustomize-OpenedC2ProductGroup3-product index is out of range"},
        {[] { Shop::ClosedC0ProductGroup2(8); }, "SettingShopCustomize-ClosedC0ProductGroup2-product index is out of range"},
        {[] { Shop::SaveCGroup("Category0.G1.P", "Category0.G2"); },
         "SettingShopCustomize-SaveCGroup-systemMessage and systemSave do not name one garage group"},
        {[] { Shop::SaveCGroup("Category3.G0.P", "Category3.G0"); },
         "SettingShopCustomize-SaveCGroup-systemMessage and systemSave do not name one garage group"},
        {[] { Shop::CreateKeys("Category0.G3"); }, "SettingShopCustomize-CreateKeys-groupKey is not a garage group"},
        {[] { EXPECT_EQ(Shop::GetUpgradeLevel(3, 0, 0), 0); }, "SettingShopCustomize-GetUpgradeLevel-product address is out of range"},
        {[] { EXPECT_EQ(Shop::GetUpgradeLevel(0, -1, 0), 0); }, "SettingShopCustomize-GetUpgradeLevel-product address is out of range"},
        {[] { EXPECT_EQ(Shop::GetUpgradeLevel(0, 0, 8), 0); }, "SettingShopCustomize-GetUpgradeLevel-product address is out of range"},
        {[] { Shop::SaveUpgradeLevelsOf(0, 3); }, "SettingShopCustomize-SaveUpgradeLevelsOf-category or group is out of range"},
    };
    for (const Case& c : cases) {
        // Cleared per call, so one refused call has to give exactly one error line.
        Log::Clear();
        c.call();
        EXPECT_EQ(Log::ErrorCount(), 1) << c.text;
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.text)) << c.text;
    }
    EXPECT_EQ(Shop::productAccess, access);
    EXPECT_EQ(Shop::carBasicUpgradeIndex, levels);
    EXPECT_TRUE(store_->writes.empty());
    EXPECT_EQ(Shop::UpgradeLevelsOf(0, 3), nullptr);
    // An unknown product key reads as locked.
    EXPECT_FALSE(Shop::IsProductOpened("Category0.G0.P20"));
}

TEST_F(GarageCatalogueTest, DamagedStoredTextsLoadAsLockedAndLevelsInRange) {
    Launch();
    // Read entry by entry this gives 1, x, 2, -1, an empty one and 1. Products 0 and 5 open; the
    // four between them stay locked, as a number other than 1 does not open a product either.
    SettingsStore::SetString("Category0.G1", "1:x:2:-1::1");
    // Becomes 5, 0, 9, 0: text that is no number counts as 0, 12 is brought down to 9 and -3 up to
    // 0. The entries that are missing read as 0.
    SettingsStore::SetString("CarBasicUpgrade", "5:abc:12:-3");
    Log::Clear();
    Launch();

    // Cut short at six entries: the two missing products read as locked, as on the first launch.
    EXPECT_EQ(KeysOf("Category0.G1"), 8);
    EXPECT_TRUE(Shop::IsProductOpened("Category0.G1.P0"));
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Shop::IsProductOpened("Category0.G1.P" + std::to_string(i))) << i;
    EXPECT_TRUE(Shop::IsProductOpened("Category0.G1.P5"));
    EXPECT_EQ(Shop::carBasicUpgradeIndex, (Shop::UpgradeLevels{5, 0, 9, 0, 0, 0, 0, 0, 0, 0}));
    // One line per damaged text, not per bad entry: one for the access flags and one for the
    // levels.
    EXPECT_EQ(Log::ErrorCount(), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SettingShopCustomize-CreateKeys-access entry of Category0.G1 is not a whole number"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "SettingShopCustomize-ParseCarUpgrade-CarBasicUpgrade holds an entry that is not a level from 0 to 9"));

    // Storing the group again repairs its text: products missing from the map are locked.
    Shop::SaveCGroup("Category0.G1.P", "Category0.G1");
    EXPECT_EQ(SettingsStore::GetString("Category0.G1"), "1:0:0:0:0:1:0:0");
}

TEST_F(GarageCatalogueTest, DriverReadsTheMapAndCallsTheOperations) {
    // The lookup by name below finds the catalogue through this registration.
    RegisterGarageTypes();
    Launch();
    const TypeInfo* info = TypeRegistry::Find("SettingShopCustomize");
    ASSERT_NE(info, nullptr);
    const MethodInfo* open = info->FindMethod("OpenedC0ProductGroup2");
    const MethodInfo* save = info->FindMethod("SaveCGroup");
    const FieldInfo* access = info->FindField("productAccess");
    ASSERT_TRUE(open && save && access);

    Json result;
    std::string error;
    // The object is null because the catalogue's members are static. Arguments come as a JSON
    // array in the order of the parameters; here 5 is the product index.
    ASSERT_TRUE(open->call(nullptr, Json::array({5}), result, error)) << error;
    ASSERT_TRUE(save->call(nullptr, Json::array({"Category0.G1.P", "Category0.G1"}), result, error)) << error;
    EXPECT_EQ(SettingsStore::GetString("Category0.G1"), "0:0:0:0:0:1:0:0");
    Json map = access->write(nullptr);
    // Saving changed the stored text but not the map, which still has its first-run keys, nine for
    // each of nine groups.
    EXPECT_EQ(map.size(), 81u);
    EXPECT_EQ(map["Category0.G1.P5"], true);

    ReadContext ctx;
    // Reading replaces the whole map instead of merging into it, so one key is left of the 81.
    ASSERT_TRUE(access->read(nullptr, Json{{"Category0.G0.P0", false}}, ctx, error)) << error;
    EXPECT_EQ(Shop::productAccess.size(), 1u);
    // The map must come as a JSON object; an array is refused with false.
    EXPECT_FALSE(access->read(nullptr, Json::array(), ctx, error));
}

}  // namespace
