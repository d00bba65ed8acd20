#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/component.h"

template <class T>
class Fields;

// The garage catalogue: which bodies, engines and wheels the player has received and the upgrade
// level of each, kept in class-level fields that any part of the game reads. The component sits in
// the main scene ahead of the garage groups; creating it writes the first-run keys once and loads
// the state from the settings store, and the state then lives for the whole process.
class SettingShopCustomize : public Component {
public:
    // Levels of one group's products by product index: the stored text always has ten entries,
    // of which products 0 to 7 are read.
    using UpgradeLevels = std::array<int32_t, 10>;

    static inline std::map<std::string, bool> productAccess;
    static inline UpgradeLevels carBasicUpgradeIndex{};
    static inline UpgradeLevels carPremiumUpgradeIndex{};
    static inline UpgradeLevels carPrizeRoomUpgradeIndex{};
    static inline UpgradeLevels engineBasicUpgradeIndex{};
    static inline UpgradeLevels enginePremiumUpgradeIndex{};
    static inline UpgradeLevels enginePrizeRoomUpgradeIndex{};
    static inline UpgradeLevels wheelsBasicUpgradeIndex{};
    static inline UpgradeLevels wheelsPremiumUpgradeIndex{};
    static inline UpgradeLevels wheelsPrizeRoomUpgradeIndex{};

    static void CreateKeys(const std::string& groupKey);

    static void OpenedC0ProductGroup1(int i);
    static void OpenedC0ProductGroup2(int i);
    static void OpenedC0ProductGroup3(int i);
    static void OpenedC1ProductGroup1(int i);
    static void OpenedC1ProductGroup2(int i);
    static void OpenedC1ProductGroup3(int i);
    static void OpenedC2ProductGroup1(int i);
    static void OpenedC2ProductGroup2(int i);
    static void OpenedC2ProductGroup3(int i);
    static void ClosedC0ProductGroup1(int i);
    static void ClosedC0ProductGroup2(int i);
    static void ClosedC0ProductGroup3(int i);

    static void SaveCGroup(const std::string& systemMessage, const std::string& systemSave);
    static int GetTotalAccessItems();

    static void ParseCarUpgrade();
    static void ParseEngineUpgrade();
    static void ParseWheelsUpgrade();

    static void SaveCarBasicUpgrade();
    static void SaveCarPremiumUpgrade();
    static void SaveCarPrizeRoomUpgrade();
    static void SaveEngineBasicUpgrade();
    static void SaveEnginePremiumUpgrade();
    static void SaveEnginePrizeRoomUpgrade();
    static void SaveWheelsBasicUpgrade();
    static void SaveWheelsPremiumUpgrade();
    static void SaveWheelsPrizeRoomUpgrade();

    // Lookups for the catalogue's readers (vehicle, finish screen, gift, offers, garage groups).
    // category 0 body, 1 engine, 2 wheels; group 0 basic, 1 premium, 2 prize room.
    static std::string GroupKey(int category, int group);
    static std::string ProductKey(int category, int group, int product);
    // A key missing from the map reads as locked.
    static bool IsProductOpened(const std::string& productKey);
    // The level array of one group, or null outside the nine groups.
    static UpgradeLevels* UpgradeLevelsOf(int category, int group);
    static int GetUpgradeLevel(int category, int group, int product);
    // Stores one group's levels through the save operation that matches it.
    static void SaveUpgradeLevelsOf(int category, int group);

    // Every field back to its state before any launch (tests, repeated runs).
    static void ResetCatalogue();

    void Awake() override;

    static void Describe(Fields<SettingShopCustomize>& f);

private:
    static void WriteFirstRunValues();
};
