/*
 * Keeps the player's progress in class-level fields and mirrors it to the settings store. On
 * creation the component writes first-launch values if the guard key is not 1, then loads every
 * stored key into the fields. After that the game works on the fields, and changes reach the store
 * only through the save methods or the setters that save by themselves. Balances are reached
 * through one lookup by currency type, whose order has to match the key table.
 */
#include "core/global_variables.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

using Types::TypeCurrency;

namespace {

// Hands the reset to Statics while the program's static data is initialised.
const bool kResetRegistered = Statics::Register(&GlobalVariables::ResetRecord);

// Indexed by the numeric value of TypeCurrency: saving and loading cast 0 to 7 to the enum, so
// reordering either side would swap balances between currencies.
constexpr const char* kCurrencyKeys[8] = {"SoftCurrency1", "SoftCurrency2", "SoftCurrency3", "HardCurrency1",
                                          "HardCurrency2", "HardCurrency3", "HardCurrency4", "HardCurrency5"};
// The number of star entries written on first launch; it also bounds the level indexes
// SetLevelStars accepts afterwards, since the array takes its size from the stored text.
constexpr int kLevelSlots = 1000;

// The balance field of a currency, in TypeCurrency order; null outside 0..7.
int32_t* Balance(TypeCurrency curType) {
    // There is no default case; a number cast to the enum that matches no currency falls through
    // to the null below, which the public methods test for.
    switch (curType) {
        case TypeCurrency::soft1: return &GlobalVariables::softCurrency1;
        case TypeCurrency::soft2: return &GlobalVariables::softCurrency2;
        case TypeCurrency::soft3: return &GlobalVariables::softCurrency3;
        case TypeCurrency::hard1: return &GlobalVariables::hardCurrency1;
        case TypeCurrency::hard2: return &GlobalVariables::hardCurrency2;
        case TypeCurrency::hard3: return &GlobalVariables::hardCurrency3;
        case TypeCurrency::hard4: return &GlobalVariables::hardCurrency4;
        case TypeCurrency::hard5: return &GlobalVariables::hardCurrency5;
    }
    return nullptr;
}

// Balances are int32; a sum past the range stops at its end instead of wrapping round.
int32_t Saturate(int64_t value) {
    // The sum arrives in 64 bits, so it can be compared before narrowing: 2147483600 + 100 gives
    // 2147483700, which is cut to 2147483647.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Gives each enum value a text name; a new currency needs an entry here as well as in Balance, the
// key table and the loops that count to 8.
const bool kNamesRegistered = EnumNames<TypeCurrency>::Register({{"soft1", TypeCurrency::soft1},
                                                                 {"soft2", TypeCurrency::soft2},
                                                                 {"soft3", TypeCurrency::soft3},
                                                                 {"hard1", TypeCurrency::hard1},
                                                                 {"hard2", TypeCurrency::hard2},
                                                                 {"hard3", TypeCurrency::hard3},
                                                                 {"hard4", TypeCurrency::hard4},
                                                                 {"hard5", TypeCurrency::hard5}});

}  // namespace

int GlobalVariables::GetCurrencyForType(TypeCurrency curType) {
    if (int32_t* balance = Balance(curType)) return *balance;
    Log::Error("GlobalVariables-GetCurrencyForType-TypeCurrency is not standart");
    return 0;
}

// An exact match counts as enough: a balance of 100 covers a price of 100. An unknown currency is
// logged and counts as not enough.
bool GlobalVariables::CurrencyEnough(int requiredAmount, TypeCurrency curType) {
    if (int32_t* balance = Balance(curType)) return *balance >= requiredAmount;
    Log::Error("GlobalVariables-CurrencyEnough-TypeCurrency is not standart");
    return false;
}

// The balance is not compared with the amount here, so 50 minus 80 leaves -30; CurrencyEnough is
// the separate test for that.
void GlobalVariables::CurrencySubstract(int currencyAmount, TypeCurrency curType, bool automaticSave) {
    if (int32_t* balance = Balance(curType)) *balance = Saturate(static_cast<int64_t>(*balance) - currencyAmount);
    else Log::Error("GlobalVariables-CurrencySubstract-TypeCurrency is not standart");
    // This runs for an unknown currency too, in which case the unchanged balances are written.
    if (automaticSave) SaveCurrency();
}

// Replaces the balance outright, so unlike adding and subtracting it needs no range check.
void GlobalVariables::CurrencySet(int currencyAmount, TypeCurrency curType, bool automaticSave) {
    if (int32_t* balance = Balance(curType)) *balance = currencyAmount;
    else Log::Error("GlobalVariables-CurrencySet-TypeCurrency is not standart");
    if (automaticSave) SaveCurrency();
}

void GlobalVariables::CurrencyAdd(int currencyAmount, TypeCurrency curType, bool automaticSave) {
    if (int32_t* balance = Balance(curType)) *balance = Saturate(static_cast<int64_t>(*balance) + currencyAmount);
    else Log::Error("GlobalVariables-CurrencyAdd-TypeCurrency is not standart");
    if (automaticSave) SaveCurrency();
}

// Writes all eight balances, so changes made earlier with automaticSave off are stored along with
// the one that caused the save.
void GlobalVariables::SaveCurrency() {
    for (int i = 0; i < 8; ++i) SettingsStore::SetInt(kCurrencyKeys[i], *Balance(static_cast<TypeCurrency>(i)));
}

// An index outside 0 to 2 raises no counter, but the three counters are still written to the
// store.
void GlobalVariables::UpgradeParameter(int indexParameter) {
    if (indexParameter == 0) ++upgradeParameter1;
    else if (indexParameter == 1) ++upgradeParameter2;
    else if (indexParameter == 2) ++upgradeParameter3;
    SettingsStore::SetInt("UpdateParameter1", upgradeParameter1);
    SettingsStore::SetInt("UpdateParameter2", upgradeParameter2);
    SettingsStore::SetInt("UpdateParameter3", upgradeParameter3);
}

int GlobalVariables::GetUpgradeParameter(int indexParameter) {
    switch (indexParameter) {
        case 0: return upgradeParameter1;
        case 1: return upgradeParameter2;
        case 2: return upgradeParameter3;
        default: return 0;
    }
}

// Changes memory only; SaveLevelsStars makes it last. Indexes count from 0, and before SplitData
// has run the array is empty, so every index is refused.
void GlobalVariables::SetLevelStars(int currentLevel, int starsCount) {
    // An index outside the array is the caller's mistake; it must not write past the end.
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelsStars.size())) {
        Log::Error("GlobalVariables-SetLevelStars-level index is outside the stars array");
        return;
    }
    levelsStars[currentLevel] = starsCount;
}

// Joins the whole array with colons into one value: stars 3, 0, 2 become "3:0:2". SplitData reads
// the same form back.
void GlobalVariables::SaveLevelsStars() {
    std::string encoded;
    // Two characters per entry, a digit and a colon, is enough room while the counts stay
    // single-digit; longer numbers only make the string grow.
    encoded.reserve(levelsStars.size() * 2);
    for (size_t i = 0; i < levelsStars.size(); ++i) {
        if (i > 0) encoded += ':';
        encoded += std::to_string(levelsStars[i]);
    }
    SettingsStore::SetString("LevelStars", encoded);
}

void GlobalVariables::SaveLevel() {
    SettingsStore::SetInt("WorldOfGame", worldOfGame);
    SettingsStore::SetInt("LevelOfGame", levelOfGame);
}

// Together with EndLevel this keeps at most one of the two flags up; both are down before the
// first call. Neither flag is stored.
void GlobalVariables::StartLevel() {
    startLevel = true;
    endLevel = false;
}

void GlobalVariables::EndLevel() {
    endLevel = true;
    startLevel = false;
}

void GlobalVariables::SetPlayerName(const std::string& newPlayerName) {
    playerName = newPlayerName;
    SettingsStore::SetString("PlayerName", playerName);
}

// With keepWritten false every key is overwritten, present or not; with it true only absent keys
// are filled. The guard key is written in both cases.
void GlobalVariables::WriteFirstLaunchValues(bool keepWritten) {
    auto setInt = [keepWritten](const char* key, int value) {
        if (!keepWritten || !SettingsStore::HasKey(key)) SettingsStore::SetInt(key, value);
    };
    for (const char* key : kCurrencyKeys) setInt(key, 0);
    setInt("WorldOfGame", 1);
    setInt("LevelOfGame", 1);
    setInt("UpdateParameter1", 0);
    setInt("UpdateParameter2", 0);
    setInt("UpdateParameter3", 0);
    // Tested apart from setInt because the value is text; the random number is drawn only when a
    // name is really going to be written.
    if (!keepWritten || !SettingsStore::HasKey("PlayerName"))
        SettingsStore::SetString("PlayerName", "Player" + std::to_string(Random::Range(1000, 9999)));
    for (const char* key : {"CurrentSkinCar", "CurrentSkinEngine", "CurrentSkinWheels", "CurrentSkinGroupCar",
                            "CurrentSkinGroupEngine", "CurrentSkinGroupWheels"})
        setInt(key, 0);
    setInt("TestDrive", 0);
    if (!keepWritten || !SettingsStore::HasKey("LevelStars")) {
        // The first zero has no colon before it, so the loop starts at 1 and the text holds
        // exactly kLevelSlots entries.
        std::string stars = "0";
        for (int i = 1; i < kLevelSlots; ++i) stars += ":0";
        SettingsStore::SetString("LevelStars", stars);
    }
    // Written last: a run cut short before this point leaves the guard unset, and the next launch
    // fills in the values again.
    SettingsStore::SetInt("SetGlobalVariablesValue", 1);
}

// Copies the store into the fields, replacing any unsaved changes in memory. The level flags are
// not stored and keep their values.
void GlobalVariables::SplitData() {
    for (int i = 0; i < 8; ++i) *Balance(static_cast<TypeCurrency>(i)) = SettingsStore::GetInt(kCurrencyKeys[i]);
    upgradeParameter1 = SettingsStore::GetInt("UpdateParameter1");
    upgradeParameter2 = SettingsStore::GetInt("UpdateParameter2");
    upgradeParameter3 = SettingsStore::GetInt("UpdateParameter3");
    // Worlds and levels count from 1: a row damaged past reading gives the first one, not a level 0.
    worldOfGame = SettingsStore::GetInt("WorldOfGame", 1);
    levelOfGame = SettingsStore::GetInt("LevelOfGame", 1);
    playerName = SettingsStore::GetString("PlayerName");
    currentSkinCar = SettingsStore::GetInt("CurrentSkinCar");
    currentSkinEngine = SettingsStore::GetInt("CurrentSkinEngine");
    currentSkinWheels = SettingsStore::GetInt("CurrentSkinWheels");
    currentSkinGroupCar = SettingsStore::GetInt("CurrentSkinGroupCar");
    currentSkinGroupEngine = SettingsStore::GetInt("CurrentSkinGroupEngine");
    currentSkinGroupWheels = SettingsStore::GetInt("CurrentSkinGroupWheels");

    std::string stars = SettingsStore::GetString("LevelStars");
    std::vector<int32_t> parsed;
    bool reported = false;
    size_t start = 0;
    // Each pass takes the text up to the next colon, and the last piece ends the loop. "3:x:2"
    // gives 3, 0, 2, so a bad entry keeps its place and the later levels do not shift. Empty text
    // gives a single 0.
    while (true) {
        size_t colon = stars.find(':', start);
        // A view into stars, which stays unchanged during the loop, so no piece is copied.
        std::string_view piece(stars.data() + start, (colon == std::string::npos ? stars.size() : colon) - start);
        int32_t value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end check matters because from_chars stops at the first character it can't use: "3a"
        // would otherwise pass as 3. A number too large for int32 is caught by the error code.
        if (ec != std::errc() || end != piece.data() + piece.size()) {
            // A damaged entry must not stop the launch: it counts as no stars.
            value = 0;
            // Logged once per load, however many entries are bad.
            if (!reported) Log::Error("GlobalVariables-SplitData-LevelStars entry is not a whole number");
            reported = true;
        }
        parsed.push_back(value);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    levelsStars = std::move(parsed);
}

// The order matters: the first-launch values must be in the store before SplitData reads it, or a
// new player would start with an empty name and a single star entry.
void GlobalVariables::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
    if (SettingsStore::GetInt("SetGlobalVariablesValue") != 1)
        WriteFirstLaunchValues(SettingsStore::IsDamaged("SetGlobalVariablesValue"));
    SplitData();
}

// Clears memory only and leaves the store alone. World and level go to 0, the value before
// loading, not to the 1 a first launch stores.
void GlobalVariables::ResetRecord() {
    softCurrency1 = softCurrency2 = softCurrency3 = 0;
    hardCurrency1 = hardCurrency2 = hardCurrency3 = hardCurrency4 = hardCurrency5 = 0;
    worldOfGame = levelOfGame = 0;
    levelsStars.clear();
    upgradeParameter1 = upgradeParameter2 = upgradeParameter3 = 0;
    startLevel = endLevel = false;
    playerName.clear();
    currentSkinGroupCar = currentSkinCar = currentSkinGroupEngine = currentSkinEngine = 0;
    currentSkinGroupWheels = currentSkinWheels = 0;
}

// Exposes the fields and methods by name. The two casts mark the registration constants as used,
// since nothing else reads them.
void GlobalVariables::Describe(Fields<GlobalVariables>& f) {
    (void)kResetRegistered;
    (void)kNamesRegistered;
    f.Static("softCurrency1", &softCurrency1);
    f.Static("softCurrency2", &softCurrency2);
    f.Static("softCurrency3", &softCurrency3);
    f.Static("hardCurrency1", &hardCurrency1);
    f.Static("hardCurrency2", &hardCurrency2);
    f.Static("hardCurrency3", &hardCurrency3);
    f.Static("hardCurrency4", &hardCurrency4);
    f.Static("hardCurrency5", &hardCurrency5);
    f.Static("worldOfGame", &worldOfGame);
    f.Static("levelOfGame", &levelOfGame);
    f.Static("levelsStars", &levelsStars);
    f.Static("upgradeParameter1", &upgradeParameter1);
    f.Static("upgradeParameter2", &upgradeParameter2);
    f.Static("upgradeParameter3", &upgradeParameter3);
    f.Static("startLevel", &startLevel);
    f.Static("endLevel", &endLevel);
    f.Static("playerName", &playerName);
    f.Static("currentSkinGroupCar", &currentSkinGroupCar);
    f.Static("currentSkinCar", &currentSkinCar);
    f.Static("currentSkinGroupEngine", &currentSkinGroupEngine);
    f.Static("currentSkinEngine", &currentSkinEngine);
    f.Static("currentSkinGroupWheels", &currentSkinGroupWheels);
    f.Static("currentSkinWheels", &currentSkinWheels);
    f.StaticMethod("GetCurrencyForType", &GetCurrencyForType);
    f.StaticMethod("CurrencyEnough", &CurrencyEnough);
    f.StaticMethod("CurrencySubstract", &CurrencySubstract);
    f.StaticMethod("CurrencySet", &CurrencySet);
    f.StaticMethod("CurrencyAdd", &CurrencyAdd);
    f.StaticMethod("SaveCurrency", &SaveCurrency);
    f.StaticMethod("UpgradeParameter", &UpgradeParameter);
    f.StaticMethod("GetUpgradeParameter", &GetUpgradeParameter);
    f.StaticMethod("SetLevelStars", &SetLevelStars);
    f.StaticMethod("SaveLevelsStars", &SaveLevelsStars);
    f.StaticMethod("SaveLevel", &SaveLevel);
    f.StaticMethod("StartLevel", &StartLevel);
    f.StaticMethod("EndLevel", &EndLevel);
    f.StaticMethod("SetPlayerName", &SetPlayerName);
}
