#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/type_currency.h"
#include "platform/engine/component.h"

template <class T>
class Fields;

// The progress record: balances, level counter, stars, upgrade counters, player
// name and garage selection, one per process in class-level fields that every
// part of the game reads. The component (on a surviving object of the first
// scene) creates the first-launch keys and loads them when it is created.
class GlobalVariables : public Component {
public:
    static inline int32_t softCurrency1 = 0;
    static inline int32_t softCurrency2 = 0;
    static inline int32_t softCurrency3 = 0;
    static inline int32_t hardCurrency1 = 0;
    static inline int32_t hardCurrency2 = 0;
    static inline int32_t hardCurrency3 = 0;
    static inline int32_t hardCurrency4 = 0;
    static inline int32_t hardCurrency5 = 0;
    static inline int32_t worldOfGame = 0;
    static inline int32_t levelOfGame = 0;
    static inline std::vector<int32_t> levelsStars;
    static inline int32_t upgradeParameter1 = 0;
    static inline int32_t upgradeParameter2 = 0;
    static inline int32_t upgradeParameter3 = 0;
    static inline bool startLevel = false;
    static inline bool endLevel = false;
    static inline std::string playerName;
    static inline int32_t currentSkinGroupCar = 0;
    static inline int32_t currentSkinCar = 0;
    static inline int32_t currentSkinGroupEngine = 0;
    static inline int32_t currentSkinEngine = 0;
    static inline int32_t currentSkinGroupWheels = 0;
    static inline int32_t currentSkinWheels = 0;

    static int GetCurrencyForType(Types::TypeCurrency curType);
    static bool CurrencyEnough(int requiredAmount, Types::TypeCurrency curType);
    static void CurrencySubstract(int currencyAmount, Types::TypeCurrency curType, bool automaticSave);
    static void CurrencySet(int currencyAmount, Types::TypeCurrency curType, bool automaticSave);
    static void CurrencyAdd(int currencyAmount, Types::TypeCurrency curType, bool automaticSave);
    static void SaveCurrency();
    static void UpgradeParameter(int indexParameter);
    static int GetUpgradeParameter(int indexParameter);
    static void SetLevelStars(int currentLevel, int starsCount);
    static void SaveLevelsStars();
    static void SaveLevel();
    static void StartLevel();
    static void EndLevel();
    static void SetPlayerName(const std::string& newPlayerName);
    static void SplitData();

    // Every field back to its value before any launch (tests, repeated runs).
    static void ResetRecord();

    void Awake() override;

    static void Describe(Fields<GlobalVariables>& f);

private:
    // keepWritten: the guard's own row was found damaged, so the values were written once; only the
    // keys that read as missing get their first-launch value and the progress the damage spared stays.
    static void WriteFirstLaunchValues(bool keepWritten = false);
};
