#pragma once
// The text keys of the localization table, numbered 0, 1, 2 ... in the order below: scenes name
// a LocalizationText's key by name or by that number. The list is written once here and expands
// into the enumeration, SystemLocalization's fields (one per key, of the key's name) and its
// getters ("GetKey" + the name without its "Key" prefix); LOCALIZED_BY_CODE marks the keys that
// only code reaches and that therefore have no getter. The last row holds the labels of the menus,
// the race screens and the reward game that the table did not have; they come after the others so
// no number changes. Texts that code fills in carry "{0}", "{1}" where the numbers go. Then the garage's
// product names (KeyCar1_5: body group 1, product 5), which the product buttons look up by name.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

// KEY(Name) for a key with a getter, LOCALIZED_BY_CODE(Name) for one without; Name lacks "Key".
#define MUDLINE_LOCALIZATION_KEYS(KEY, LOCALIZED_BY_CODE)                                                             \
    KEY(Dailybonus) KEY(SuperPrize) KEY(Get) KEY(Settings) KEY(Sound) KEY(Haptic) KEY(PrivacyPolicy) KEY(Garage)      \
    KEY(Bonus) KEY(Collection) KEY(Level) KEY(SlideUpDown) KEY(Reward) KEY(HP) KEY(Grip) KEY(Body) KEY(Engine)        \
    KEY(Wheels) KEY(Bacis) KEY(Premium) KEY(PrizeRoom) KEY(Upgrade) KEY(UnlockRandom) KEY(CompleteLevelToUnlock)      \
    KEY(UnlockInBonus) KEY(SearchForOpponent) KEY(HurryUp) KEY(SlowDown) KEY(FastTap) LOCALIZED_BY_CODE(LevelC)       \
    LOCALIZED_BY_CODE(CompleteC) KEY(LevelBonusComplete) KEY(Collect) KEY(WatchAD) KEY(NoThanks) KEY(Gift)            \
    KEY(Continue) KEY(Claim) KEY(SpecialOffer) KEY(LevelFailed) KEY(Retry) KEY(TapToStart) KEY(MegaTruck)             \
    KEY(CompleteLevelToGetBox) KEY(Complete) KEY(OpenBox) LOCALIZED_BY_CODE(NextBonusLater) KEY(AdvertismentBonus)    \
    KEY(GetBox) KEY(TakeTestDrive) KEY(YouWin) KEY(TryNewCar) KEY(TestDriveIsOver) KEY(SaveCar)                    \
    KEY(SwipeToPlay) KEY(Map) KEY(Event) KEY(Rpm) KEY(Restore) KEY(ShiftUp) KEY(ShiftDown) KEY(Tap)               \
    KEY(HelpMe) KEY(Music) KEY(TermsOfUse) KEY(ManagePrivacy) LOCALIZED_BY_CODE(NextBonusIn)                        \
    LOCALIZED_BY_CODE(WorldTitle) KEY(SwitchOn) KEY(SwitchOff)                                                     \
    LOCALIZED_BY_CODE(Car0_0) LOCALIZED_BY_CODE(Car0_1) LOCALIZED_BY_CODE(Car0_2) LOCALIZED_BY_CODE(Car0_3)        \
    LOCALIZED_BY_CODE(Car0_4) LOCALIZED_BY_CODE(Car0_5) LOCALIZED_BY_CODE(Car0_6) LOCALIZED_BY_CODE(Car0_7)        \
    LOCALIZED_BY_CODE(Car1_0) LOCALIZED_BY_CODE(Car1_1) LOCALIZED_BY_CODE(Car1_2) LOCALIZED_BY_CODE(Car1_3)        \
    LOCALIZED_BY_CODE(Car1_4) LOCALIZED_BY_CODE(Car1_5) LOCALIZED_BY_CODE(Car1_6) LOCALIZED_BY_CODE(Car1_7)        \
    LOCALIZED_BY_CODE(Car2_0) LOCALIZED_BY_CODE(Car2_1) LOCALIZED_BY_CODE(Car2_2) LOCALIZED_BY_CODE(Car2_3)        \
    LOCALIZED_BY_CODE(Car2_4) LOCALIZED_BY_CODE(Car2_5) LOCALIZED_BY_CODE(Car2_6) LOCALIZED_BY_CODE(Car2_7)        \
    LOCALIZED_BY_CODE(Engine0_0) LOCALIZED_BY_CODE(Engine0_1) LOCALIZED_BY_CODE(Engine0_2)                         \
    LOCALIZED_BY_CODE(Engine1_0) LOCALIZED_BY_CODE(Engine1_1) LOCALIZED_BY_CODE(Engine1_2)                         \
    LOCALIZED_BY_CODE(Engine2_0) LOCALIZED_BY_CODE(Engine2_1) LOCALIZED_BY_CODE(Wheels0_0)                         \
    LOCALIZED_BY_CODE(Wheels0_1) LOCALIZED_BY_CODE(Wheels0_2) LOCALIZED_BY_CODE(Wheels1_0)                         \
    LOCALIZED_BY_CODE(Wheels1_1) LOCALIZED_BY_CODE(Wheels2_0) LOCALIZED_BY_CODE(Wheels2_1)

#define MUDLINE_LOCALIZATION_ENUM_VALUE(name) Key##name,
enum class LocalizationKeyType {
    MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_ENUM_VALUE, MUDLINE_LOCALIZATION_ENUM_VALUE)
};
#undef MUDLINE_LOCALIZATION_ENUM_VALUE

#define MUDLINE_LOCALIZATION_KEY_NAME(name) "Key" #name,
// The keys' names, indexed by their value.
inline constexpr std::string_view kLocalizationKeyNames[] = {
    MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_KEY_NAME, MUDLINE_LOCALIZATION_KEY_NAME)
};
#undef MUDLINE_LOCALIZATION_KEY_NAME

inline constexpr size_t kLocalizationKeyCount = std::size(kLocalizationKeyNames);

// "KeyCollect" for LocalizationKeyType::KeyCollect; empty for a value outside the list.
std::string_view LocalizationKeyName(LocalizationKeyType key);
// The key of that name, if there is one.
std::optional<LocalizationKeyType> LocalizationKeyFromName(std::string_view name);
