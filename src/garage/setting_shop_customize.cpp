/*
 * Keeps the garage's unlocked products and upgrade levels in static fields and translates them to
 * and from colon-separated texts in the settings store. One table, kGroups, ties a category and
 * group to its store keys and its level array, and loading, unlocking and saving go through it.
 * Awake fills the memory state from the store; the Opened and Closed calls then change memory
 * alone, and a change reaches the store only when the matching Save call writes that group's text.
 * Stored texts are read tolerantly: a bad entry is logged and replaced by a default, and loading
 * goes on.
 */
#include "garage/setting_shop_customize.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

// The access map reads and writes as a JSON object of product key to flag (driver get/set).
template <>
struct FieldCodec<std::map<std::string, bool>> {
    // Builds the result in a local map and moves it into v at the end, so a failed read leaves v
    // as it was. The comma expressions set error and then return false.
    static bool Read(const Json& j, std::map<std::string, bool>& v, ReadContext& ctx, std::string& error) {
        if (!j.is_object()) return error = "expected an object, got " + field_detail::TypeOf(j), false;
        std::map<std::string, bool> read;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool flag = false;
            // Puts the product key in front of the inner error, so the message tells which entry
            // of the object was rejected.
            if (!FieldCodec<bool>::Read(it.value(), flag, ctx, error)) return error = it.key() + ": " + error, false;
            read[it.key()] = flag;
        }
        // Replaces the whole map: keys that the JSON object lacks are gone afterwards, not kept.
        v = std::move(read);
        return true;
    }
    // Starts from an explicit object so that an empty map is written as an empty object, which
    // Read accepts, and not as null, which it refuses.
    static Json Write(const std::map<std::string, bool>& v) {
        Json out = Json::object();
        for (const auto& [key, flag] : v) out[key] = flag;
        return out;
    }
};

namespace {

using Levels = SettingShopCustomize::UpgradeLevels;

// Runs during static initialization and hands over only the function's address; the catalogue
// itself is not touched at that point.
const bool kResetRegistered = Statics::Register(&SettingShopCustomize::ResetCatalogue);

// The stored access text keeps products 0 to 7; a product past that could not survive a relaunch.
constexpr int kStoredProducts = 8;
// Upper end of the clamp in ParseUpgradeKey; the lower end is 0.
constexpr int kMaxUpgradeLevel = 9;

// Links one group's store keys to its level array. The table is constant, but levels points at the
// class's own static field, so writing through a slot changes what the game's readers see.
struct GroupSlot {
    const char* groupKey;
    const char* productPrefix;
    const char* upgradeKey;
    Levels* levels;
};

// The nine groups, indexed by category (body, engine, wheels) and group (basic, premium, prize room).
constexpr GroupSlot kGroups[3][3] = {
    {{"Category0.G0", "Category0.G0.P", "CarBasicUpgrade", &SettingShopCustomize::carBasicUpgradeIndex},
     {"Category0.G1", "Category0.G1.P", "CarPremiumUpgrade", &SettingShopCustomize::carPremiumUpgradeIndex},
     {"Category0.G2", "Category0.G2.P", "CarPrizeRoomUpgrade", &SettingShopCustomize::carPrizeRoomUpgradeIndex}},
    {{"Category1.G0", "Category1.G0.P", "EngineBasicUpgrade", &SettingShopCustomize::engineBasicUpgradeIndex},
     {"Category1.G1", "Category1.G1.P", "EnginePremiumUpgrade", &SettingShopCustomize::enginePremiumUpgradeIndex},
     {"Category1.G2", "Category1.G2.P", "EnginePrizeRoomUpgrade", &SettingShopCustomize::enginePrizeRoomUpgradeIndex}},
    {{"Category2.G0", "Category2.G0.P", "WheelsBasicUpgrade", &SettingShopCustomize::wheelsBasicUpgradeIndex},
     {"Category2.G1", "Category2.G1.P", "WheelsPremiumUpgrade", &SettingShopCustomize::wheelsPremiumUpgradeIndex},
     {"Category2.G2", "Category2.G2.P", "WheelsPrizeRoomUpgrade", &SettingShopCustomize::wheelsPrizeRoomUpgradeIndex}},
};

// The upper bound is exclusive: with a count of 3, the values 0, 1 and 2 pass and 3 fails.
bool InRange(int value, int count) { return value >= 0 && value < count; }

// Checks both indexes before touching the table, so callers may pass unchecked numbers and must
// test for null. SlotOf(2, 1) gives the slot keyed "Category2.G1".
const GroupSlot* SlotOf(int category, int group) {
    return InRange(category, 3) && InRange(group, 3) ? &kGroups[category][group] : nullptr;
}

// Matches the complete key, so a product prefix such as "Category0.G0.P" finds nothing and yields
// null.
const GroupSlot* SlotOfGroupKey(std::string_view groupKey) {
    for (const auto& category : kGroups)
        for (const GroupSlot& slot : category)
            if (groupKey == slot.groupKey) return &slot;
    return nullptr;
}

// Logs and returns nothing, which lets void callers write "return Fail(...)" to report and leave
// in one statement.
void Fail(std::string_view operation, std::string_view reason) {
    Log::Error("SettingShopCustomize-" + std::string(operation) + "-" + std::string(reason));
}

// "a:b:c" into its entries; an empty text is one empty entry.
std::vector<std::string_view> Split(std::string_view text) {
    // The entries are views into the caller's text and copy nothing, so that text has to outlive
    // them. "1:0:" gives three entries: "1", "0" and an empty one.
    std::vector<std::string_view> entries;
    size_t start = 0;
    while (true) {
        size_t colon = text.find(':', start);
        entries.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) return entries;
        start = colon + 1;
    }
}

// Succeeds only if the number takes up the whole entry: "5" passes, while "5x", " 5", "+5" and an
// empty entry fail. A number too large for int also fails and leaves value unchanged.
bool ParseWhole(std::string_view entry, int& value) {
    auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    return ec == std::errc() && end == entry.data() + entry.size();
}

// Changes the flag in memory only. Just the product index is checked; category and group index the
// table directly, so callers must pass 0 to 2, as the fixed wrappers below do.
void SetAccess(std::string_view operation, int category, int group, int i, bool value) {
    if (!InRange(i, kStoredProducts)) return Fail(operation, "product index is out of range");
    SettingShopCustomize::productAccess[kGroups[category][group].productPrefix + std::to_string(i)] = value;
}

// Only products 0 to 7 are read. A damaged entry must not stop the launch: a missing or
// unreadable level reads as 0, one outside 0 to 9 as the nearer end, so no reader indexes past
// its tables.
void ParseUpgradeKey(std::string_view operation, const GroupSlot& slot) {
    // Held in a local because the entries made from it on the next line point into it.
    std::string text = SettingsStore::GetString(slot.upgradeKey);
    std::vector<std::string_view> entries = Split(text);
    // Collected apart from the live array and starting at zero, so entries that are skipped, and
    // the last two of the ten, end up as 0 whatever the array held before.
    Levels levels{};
    bool damaged = false;
    for (int i = 0; i < kStoredProducts; ++i) {
        int value = 0;
        // The size test must come first, since a short text has no entry to index. An entry too
        // big for int lands here as well, so "99999999999" becomes 0, whereas "12" parses and is
        // clamped to 9.
        if (i >= static_cast<int>(entries.size()) || !ParseWhole(entries[i], value)) {
            damaged = true;
            continue;
        }
        // Noted before the clamp, which would otherwise hide that the stored value was out of
        // range.
        if (value < 0 || value > kMaxUpgradeLevel) damaged = true;
        levels[i] = std::clamp(value, 0, kMaxUpgradeLevel);
    }
    // One message per key, however many entries were bad. The repaired levels are still put in
    // place, while the stored text stays as it is until the group is next saved.
    if (damaged) Fail(operation, std::string(slot.upgradeKey) + " holds an entry that is not a level from 0 to 9");
    *slot.levels = levels;
}

// Writes all ten array entries with colons only between them, so a first product at level 2 with
// the rest at 0 is stored as "2:0:0:0:0:0:0:0:0:0".
void SaveUpgradeKey(const GroupSlot& slot) {
    std::string text;
    for (size_t i = 0; i < slot.levels->size(); ++i) {
        if (i > 0) text += ':';
        text += std::to_string((*slot.levels)[i]);
    }
    SettingsStore::SetString(slot.upgradeKey, text);
}

}  // namespace

// Turns one group's stored text into flags in productAccess, adding or overwriting keys but
// removing none.
void SettingShopCustomize::CreateKeys(const std::string& groupKey) {
    const GroupSlot* slot = SlotOfGroupKey(groupKey);
    if (!slot) return Fail("CreateKeys", "groupKey is not a garage group");
    // Product 0 of a basic group is the player's from the first launch; every other starts locked.
    const bool basic = slot == &kGroups[0][0] || slot == &kGroups[1][0] || slot == &kGroups[2][0];
    // The fallback for an entry that cannot be read or is absent: open for product 0 of a basic
    // group, locked for everything else.
    auto firstRun = [basic](int i) { return basic && i == 0; };
    const std::string text = SettingsStore::GetString(groupKey);
    std::vector<std::string_view> entries = Split(text);
    bool damaged = false;
    int i = 0;
    // Goes through every stored entry, not just eight: the nine-entry first-run text therefore
    // also produces a key ending in ".P8".
    for (std::string_view entry : entries) {
        int value = 0;
        // An unreadable entry reads as the product's first-launch state; anything but 1 is locked.
        const bool readable = ParseWhole(entry, value);
        if (!readable) damaged = true;
        // With the text "x:2:1" in a basic group, product 0 is open by the fallback, product 1 is
        // locked because 2 is not 1, and product 2 is open.
        productAccess[groupKey + ".P" + std::to_string(i)] = readable ? value == 1 : firstRun(i);
        ++i;
    }
    // A text cut short still gives every product the store keeps its key, as on the first launch.
    const bool short_ = i < kStoredProducts;
    // Carries on from the index where the stored entries ended: after three entries it fills
    // products 3 to 7.
    for (; i < kStoredProducts; ++i) productAccess[groupKey + ".P" + std::to_string(i)] = firstRun(i);
    // An unreadable entry takes precedence, so a text that is both damaged and short gives a
    // single message.
    if (damaged) Fail("CreateKeys", "access entry of " + groupKey + " is not a whole number");
    else if (short_) Fail("CreateKeys", "access text of " + groupKey + " has fewer than 8 entries");
}

// The wrappers' names count groups from 1 but the table counts from 0: OpenedC1ProductGroup3(4)
// sets "Category1.G2.P4". Nothing is stored until SaveCGroup runs for that group.
void SettingShopCustomize::OpenedC0ProductGroup1(int i) { SetAccess("OpenedC0ProductGroup1", 0, 0, i, true); }
void SettingShopCustomize::OpenedC0ProductGroup2(int i) { SetAccess("OpenedC0ProductGroup2", 0, 1, i, true); }
void SettingShopCustomize::OpenedC0ProductGroup3(int i) { SetAccess("OpenedC0ProductGroup3", 0, 2, i, true); }
void SettingShopCustomize::OpenedC1ProductGroup1(int i) { SetAccess("OpenedC1ProductGroup1", 1, 0, i, true); }
void SettingShopCustomize::OpenedC1ProductGroup2(int i) { SetAccess("OpenedC1ProductGroup2", 1, 1, i, true); }
void SettingShopCustomize::OpenedC1ProductGroup3(int i) { SetAccess("OpenedC1ProductGroup3", 1, 2, i, true); }
void SettingShopCustomize::OpenedC2ProductGroup1(int i) { SetAccess("OpenedC2ProductGroup1", 2, 0, i, true); }
void SettingShopCustomize::OpenedC2ProductGroup2(int i) { SetAccess("OpenedC2ProductGroup2", 2, 1, i, true); }
void SettingShopCustomize::OpenedC2ProductGroup3(int i) { SetAccess("OpenedC2ProductGroup3", 2, 2, i, true); }
void SettingShopCustomize::ClosedC0ProductGroup1(int i) { SetAccess("ClosedC0ProductGroup1", 0, 0, i, false); }
void SettingShopCustomize::ClosedC0ProductGroup2(int i) { SetAccess("ClosedC0ProductGroup2", 0, 1, i, false); }
void SettingShopCustomize::ClosedC0ProductGroup3(int i) { SetAccess("ClosedC0ProductGroup3", 0, 2, i, false); }

// Takes the product prefix first and the group key second, for example "Category0.G1.P" and
// "Category0.G1", and writes that group's flags to the store.
void SettingShopCustomize::SaveCGroup(const std::string& systemMessage, const std::string& systemSave) {
    // A mismatched pair would write one group's flags over another group's key.
    const GroupSlot* slot = SlotOfGroupKey(systemSave);
    if (!slot || systemMessage != slot->productPrefix)
        return Fail("SaveCGroup", "systemMessage and systemSave do not name one garage group");
    std::string text;
    for (int i = 0; i < kStoredProducts; ++i) {
        if (i > 0) text += ':';
        // A product without a key is written as 0. With products 0 and 2 open the text becomes
        // "1:0:1:0:0:0:0:0".
        text += IsProductOpened(systemMessage + std::to_string(i)) ? '1' : '0';
    }
    SettingsStore::SetString(systemSave, text);
    Log::Info(text);
}

// Counts open products over all categories together; right after a first launch that is 3, product
// 0 of each basic group.
int SettingShopCustomize::GetTotalAccessItems() {
    return static_cast<int>(std::count_if(productAccess.begin(), productAccess.end(),
                                          [](const auto& entry) { return entry.second; }));
}

// Reloads the three groups of one category from the store, overwriting levels in memory that have
// not been saved.
void SettingShopCustomize::ParseCarUpgrade() {
    for (const GroupSlot& slot : kGroups[0]) ParseUpgradeKey("ParseCarUpgrade", slot);
}

void SettingShopCustomize::ParseEngineUpgrade() {
    for (const GroupSlot& slot : kGroups[1]) ParseUpgradeKey("ParseEngineUpgrade", slot);
}

void SettingShopCustomize::ParseWheelsUpgrade() {
    for (const GroupSlot& slot : kGroups[2]) ParseUpgradeKey("ParseWheelsUpgrade", slot);
}

// Each of these nine wrappers fixes one table cell, first index category and second index group,
// and stores that group's whole array.
void SettingShopCustomize::SaveCarBasicUpgrade() { SaveUpgradeKey(kGroups[0][0]); }
void SettingShopCustomize::SaveCarPremiumUpgrade() { SaveUpgradeKey(kGroups[0][1]); }
void SettingShopCustomize::SaveCarPrizeRoomUpgrade() { SaveUpgradeKey(kGroups[0][2]); }
void SettingShopCustomize::SaveEngineBasicUpgrade() { SaveUpgradeKey(kGroups[1][0]); }
void SettingShopCustomize::SaveEnginePremiumUpgrade() { SaveUpgradeKey(kGroups[1][1]); }
void SettingShopCustomize::SaveEnginePrizeRoomUpgrade() { SaveUpgradeKey(kGroups[1][2]); }
void SettingShopCustomize::SaveWheelsBasicUpgrade() { SaveUpgradeKey(kGroups[2][0]); }
void SettingShopCustomize::SaveWheelsPremiumUpgrade() { SaveUpgradeKey(kGroups[2][1]); }
void SettingShopCustomize::SaveWheelsPrizeRoomUpgrade() { SaveUpgradeKey(kGroups[2][2]); }

// The spelling has to agree with the keys in kGroups, from which CreateKeys builds the map's keys.
// The numbers are not checked here.
std::string SettingShopCustomize::GroupKey(int category, int group) {
    return "Category" + std::to_string(category) + ".G" + std::to_string(group);
}

std::string SettingShopCustomize::ProductKey(int category, int group, int product) {
    return GroupKey(category, group) + ".P" + std::to_string(product);
}

// Uses find because operator[] would insert a locked entry for every unknown key that is asked
// about.
bool SettingShopCustomize::IsProductOpened(const std::string& productKey) {
    auto it = productAccess.find(productKey);
    return it != productAccess.end() && it->second;
}

// Hands out the live array, not a copy: a caller's write takes effect at once but is lost on
// relaunch unless SaveUpgradeLevelsOf follows.
SettingShopCustomize::UpgradeLevels* SettingShopCustomize::UpgradeLevelsOf(int category, int group) {
    const GroupSlot* slot = SlotOf(category, group);
    return slot ? slot->levels : nullptr;
}

// Refuses products 8 and 9 although the array has room for them, as their levels are not loaded.
// The 0 returned on failure looks like a genuine level 0; only the log tells them apart.
int SettingShopCustomize::GetUpgradeLevel(int category, int group, int product) {
    const GroupSlot* slot = SlotOf(category, group);
    if (!slot || !InRange(product, kStoredProducts)) {
        Fail("GetUpgradeLevel", "product address is out of range");
        return 0;
    }
    return (*slot->levels)[product];
}

void SettingShopCustomize::SaveUpgradeLevelsOf(int category, int group) {
    const GroupSlot* slot = SlotOf(category, group);
    if (!slot) return Fail("SaveUpgradeLevelsOf", "category or group is out of range");
    SaveUpgradeKey(*slot);
}

// Writes to the store alone, overwriting what these keys held; the static fields pick the values
// up when Awake parses them afterwards.
void SettingShopCustomize::WriteFirstRunValues() {
    // Product 0 of every basic group is the player's from the start.
    for (const char* key : {"Category0.G0", "Category1.G0", "Category2.G0"})
        SettingsStore::SetString(key, "1:0:0:0:0:0:0:0:0");
    for (const char* key : {"Category0.G1", "Category0.G2", "Category1.G1", "Category1.G2", "Category2.G1",
                            "Category2.G2"})
        SettingsStore::SetString(key, "0:0:0:0:0:0:0:0:0");
    for (const auto& category : kGroups)
        for (const GroupSlot& slot : category) SettingsStore::SetString(slot.upgradeKey, "0:0:0:0:0:0:0:0:0:0");
    // The gift's keys come into being with the garage's.
    SettingsStore::SetString("GameGIFTStatus", "0:0:0:0:0:0:0:0:0:0");
    SettingsStore::SetInt("GameGIFT", 0);
    SettingsStore::SetInt("GameGIFTProgress", 0);
    // Set after all the other keys, so the marker does not claim values that have yet to be
    // written.
    SettingsStore::SetInt("CreateSettingsShopCustomize", 1);
}

void SettingShopCustomize::Awake() {
    // Any marker value other than 1 counts as a first run. This must come before the loading
    // below, which reads the keys it creates.
    if (SettingsStore::GetInt("CreateSettingsShopCustomize") != 1) WriteFirstRunValues();
    // Needed because CreateKeys does not remove keys, so flags from an earlier load could
    // otherwise linger. The level arrays need no such step, as parsing replaces them whole.
    productAccess.clear();
    for (const auto& category : kGroups)
        for (const GroupSlot& slot : category) CreateKeys(slot.groupKey);
    ParseCarUpgrade();
    ParseEngineUpgrade();
    ParseWheelsUpgrade();
}

// Empties memory only and leaves the store alone, so a later Awake brings the saved state back.
// Until then even the basic products read as locked.
void SettingShopCustomize::ResetCatalogue() {
    productAccess.clear();
    for (const auto& category : kGroups)
        for (const GroupSlot& slot : category) slot.levels->fill(0);
}

// Binds fields and operations to text names. GroupKey, ProductKey, UpgradeLevelsOf and
// ResetCatalogue are not bound here, so they are reached from C++ only.
void SettingShopCustomize::Describe(Fields<SettingShopCustomize>& f) {
    (void)kResetRegistered;
    // Relies on the FieldCodec specialization at the top for reading and writing the map as JSON.
    f.Static("productAccess", &productAccess);
    f.Static("carBasicUpgradeIndex", &carBasicUpgradeIndex);
    f.Static("carPremiumUpgradeIndex", &carPremiumUpgradeIndex);
    f.Static("carPrizeRoomUpgradeIndex", &carPrizeRoomUpgradeIndex);
    f.Static("engineBasicUpgradeIndex", &engineBasicUpgradeIndex);
    f.Static("enginePremiumUpgradeIndex", &enginePremiumUpgradeIndex);
    f.Static("enginePrizeRoomUpgradeIndex", &enginePrizeRoomUpgradeIndex);
    f.Static("wheelsBasicUpgradeIndex", &wheelsBasicUpgradeIndex);
    f.Static("wheelsPremiumUpgradeIndex", &wheelsPremiumUpgradeIndex);
    f.Static("wheelsPrizeRoomUpgradeIndex", &wheelsPrizeRoomUpgradeIndex);
    f.StaticMethod("CreateKeys", &CreateKeys);
    f.StaticMethod("OpenedC0ProductGroup1", &OpenedC0ProductGroup1);
    f.StaticMethod("OpenedC0ProductGroup2", &OpenedC0ProductGroup2);
    f.StaticMethod("OpenedC0ProductGroup3", &OpenedC0ProductGroup3);
    f.StaticMethod("OpenedC1ProductGroup1", &OpenedC1ProductGroup1);
    f.StaticMethod("OpenedC1ProductGroup2", &OpenedC1ProductGroup2);
    f.StaticMethod("OpenedC1ProductGroup3", &OpenedC1ProductGroup3);
    f.StaticMethod("OpenedC2ProductGroup1", &OpenedC2ProductGroup1);
    f.StaticMethod("OpenedC2ProductGroup2", &OpenedC2ProductGroup2);
    f.StaticMethod("OpenedC2ProductGroup3", &OpenedC2ProductGroup3);
    f.StaticMethod("ClosedC0ProductGroup1", &ClosedC0ProductGroup1);
    f.StaticMethod("ClosedC0ProductGroup2", &ClosedC0ProductGroup2);
    f.StaticMethod("ClosedC0ProductGroup3", &ClosedC0ProductGroup3);
    f.StaticMethod("SaveCGroup", &SaveCGroup);
    f.StaticMethod("GetTotalAccessItems", &GetTotalAccessItems);
    f.StaticMethod("ParseCarUpgrade", &ParseCarUpgrade);
    f.StaticMethod("ParseEngineUpgrade", &ParseEngineUpgrade);
    f.StaticMethod("ParseWheelsUpgrade", &ParseWheelsUpgrade);
    f.StaticMethod("SaveCarBasicUpgrade", &SaveCarBasicUpgrade);
    f.StaticMethod("SaveCarPremiumUpgrade", &SaveCarPremiumUpgrade);
    f.StaticMethod("SaveCarPrizeRoomUpgrade", &SaveCarPrizeRoomUpgrade);
    f.StaticMethod("SaveEngineBasicUpgrade", &SaveEngineBasicUpgrade);
    f.StaticMethod("SaveEnginePremiumUpgrade", &SaveEnginePremiumUpgrade);
    f.StaticMethod("SaveEnginePrizeRoomUpgrade", &SaveEnginePrizeRoomUpgrade);
    f.StaticMethod("SaveWheelsBasicUpgrade", &SaveWheelsBasicUpgrade);
    f.StaticMethod("SaveWheelsPremiumUpgrade", &SaveWheelsPremiumUpgrade);
    f.StaticMethod("SaveWheelsPrizeRoomUpgrade", &SaveWheelsPrizeRoomUpgrade);
    f.StaticMethod("IsProductOpened", &IsProductOpened);
    f.StaticMethod("GetUpgradeLevel", &GetUpgradeLevel);
    f.StaticMethod("SaveUpgradeLevelsOf", &SaveUpgradeLevelsOf);
}
