/*
 * Checks how a garage group opens and revokes its products and how that state gets through the
 * settings store. Launch builds the garage from the store, so a second Launch in one test acts as
 * a restart, and a text written straight into the store takes effect only after the next one. Its
 * argument sets how many products a group gets, four by default. The stored text has eight entries
 * whatever that number is.
 */
#include "garage/group_product.h"

#include "garage_fixture.h"

namespace {

using Shop = SettingShopCustomize;
using GroupProductTest = GarageFixture;

TEST_F(GroupProductTest, FirstLaunchShowsOnlyEachBasicProductZeroOpenAndEquipped) {
    Launch();
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(Product(c, 0, 0)->IsOpened()) << c;
        EXPECT_TRUE(Selected(Product(c, 0, 0))) << c;
        EXPECT_EQ(groups[c][0]->GetReceivedProductCount(), 1);
        EXPECT_EQ(groups[c][1]->GetReceivedProductCount(), 0);
        // Nothing received yet is not the same as out of stock: all products of this group are
        // still there to be won.
        EXPECT_TRUE(groups[c][2]->UnreceivedProduct());
        EXPECT_FALSE(groups[c][2]->productsOutOfStock);
    }
    EXPECT_FALSE(Product(0, 0, 1)->IsOpened());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(GroupProductTest, UnlockingStoresTheGroupAndLeavesTheLockedList) {
    Launch();
    groups[2][1]->SetOpenedProduct(3);
    EXPECT_TRUE(Product(2, 1, 3)->IsOpened());
    // Product 3 is the fourth entry. The group has four products here, so the last four entries
    // have no button, and three products stay locked.
    EXPECT_EQ(SettingsStore::GetString("Category2.G1"), "0:0:0:1:0:0:0:0");
    EXPECT_EQ(groups[2][1]->lockedProductID.size(), 3u);
    EXPECT_TRUE(Shop::IsProductOpened("Category2.G1.P3"));
    // A relaunch shows it open again, from the store.
    Launch();
    EXPECT_TRUE(Product(2, 1, 3)->IsOpened());
    EXPECT_EQ(groups[2][1]->GetReceivedProductCount(), 1);
}

TEST_F(GroupProductTest, RevokingABodyLocksAndStoresItButEnginesAndWheelsKeepTheirAccess) {
    Launch(6);
    groups[0][0]->SetOpenedProduct(4);
    groups[0][0]->SetOpenedProduct(2);
    // Product 4 goes back between 3 and 5 in the locked list; adding it at the end would give 1,
    // 3, 5, 4.
    groups[0][0]->RevokeOpenedProduct(4);
    EXPECT_FALSE(Product(0, 0, 4)->IsOpened());
    EXPECT_EQ(SettingsStore::GetString("Category0.G0"), "1:0:1:0:0:0:0:0");
    // Rebuilt from the group's own keys, in product order.
    std::vector<int> locked;
    for (GroupButton* b : groups[0][0]->lockedProductID) locked.push_back(b->productID);
    EXPECT_EQ(locked, (std::vector<int>{1, 3, 4, 5}));

    groups[1][0]->SetOpenedProduct(1);
    // For an engine the revoke leaves both the stored flag and the catalogue's map entry open.
    groups[1][0]->RevokeOpenedProduct(1);
    EXPECT_EQ(SettingsStore::GetString("Category1.G0"), "1:1:0:0:0:0:0:0");
    EXPECT_TRUE(Shop::IsProductOpened("Category1.G0.P1"));
}

TEST_F(GroupProductTest, ProductsTheContentNoLongerHasKeepTheirStoredFlags) {
    // A store from a garage with eight premium bodies, played with a content of four.
    Launch(4);
    SettingsStore::SetString("Category0.G1", "0:0:0:0:0:0:1:1");
    Log::Clear();
    Launch(4);
    EXPECT_EQ(Log::ErrorCount(), 0);
    // Opening product 2 rewrites the whole text, yet entries 6 and 7, which have no button in this
    // garage, must come through as 1.
    groups[0][1]->SetOpenedProduct(2);
    EXPECT_EQ(SettingsStore::GetString("Category0.G1"), "0:0:1:0:0:0:1:1");
}

TEST_F(GroupProductTest, DamagedStoredGroupsOpenAsOnTheFirstLaunchWithOneErrorLineEach) {
    Launch();
    struct Case {
        const char* key;
        const char* stored;
        int category, group;
        std::vector<bool> opened;  // products 0..3 after the relaunch
    };
    // Damage is handled entry by entry. The unreadable first entry of Category0.G0 falls back to
    // open, the first-launch state of a basic product 0, while its third entry is still read as
    // open. In "0:1" the 0 is readable, so product 0 stays locked, and the missing entries count
    // as locked.
    const Case cases[] = {
        {"Category0.G0", "x:0:1:0:0:0:0:0", 0, 0, {true, false, true, false}},   // not a number
        {"Category1.G0", "", 1, 0, {true, false, false, false}},                 // empty
        {"Category2.G0", "0:1", 2, 0, {false, true, false, false}},              // too short
        {"Category2.G2", "1:1:1:1:1:1:1:1:1:1:1:1", 2, 2, {true, true, true, true}},  // too long: read
    };
    for (const Case& c : cases) SettingsStore::SetString(c.key, c.stored);
    // Cleared after the first launch, so the count below covers the reload of the damaged texts
    // alone.
    Log::Clear();
    Launch();
    for (const Case& c : cases)
        for (int p = 0; p < 4; ++p) EXPECT_EQ(Product(c.category, c.group, p)->IsOpened(), c.opened[p]) << c.key << " " << p;
    // One line for each of the three damaged texts, none from the groups that read them.
    EXPECT_EQ(Log::ErrorCount(), 3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SettingShopCustomize-CreateKeys-access entry of Category0.G0 is not a whole number"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SettingShopCustomize-CreateKeys-access entry of Category1.G0 is not a whole number"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SettingShopCustomize-CreateKeys-access text of Category2.G0 has fewer than 8 entries"));
}

TEST_F(GroupProductTest, DamagedUpgradeLevelsReadAsNewAndTheProductStillWorks) {
    Launch();
    SettingsStore::SetString("EngineBasicUpgrade", "abc:2");
    Log::Clear();
    Launch();
    EXPECT_EQ(Product(1, 0, 0)->levelUpgrade, 0);
    EXPECT_EQ(Product(1, 0, 1)->levelUpgrade, 2);
    EXPECT_EQ(Log::ErrorCount(), 1);
    // Raises level 0 to 1 and stores the group's ten levels, which also replaces the damaged text.
    Product(1, 0, 0)->AddPointForUpgrade();
    EXPECT_EQ(SettingsStore::GetString("EngineBasicUpgrade"), "1:2:0:0:0:0:0:0:0:0");
}

TEST_F(GroupProductTest, AnUnknownAddressChangesNothingAndSaysSo) {
    Launch();
    const std::string before = SettingsStore::GetString("Category0.G0");
    groups[0][0]->SetOpenedProduct(9);
    groups[0][0]->RevokeOpenedProduct(-1);
    EXPECT_EQ(SettingsStore::GetString("Category0.G0"), before);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "GroupProduct-SetOpenedProduct-Product 9 is not in the group"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "GroupProduct-RevokeOpenedProduct-Product -1 is not in the group"));
}

}  // namespace
