/*
 * Holds the race flags and sorts levels by number. An opponent's strength goes from level to key
 * to stored value.
 */
#include "core/race_flags.h"

#include <algorithm>
#include <iterator>

#include "core/ab_testing.h"
#include "platform/engine/statics.h"
#include "platform/store/settings_store.h"

bool RaceFlags::victory = false;
bool RaceFlags::usingRouletteInFinish = false;
bool RaceFlags::bonusLevelGame = false;
bool RaceFlags::bonusWithOpponent = false;

namespace {
const bool registered = Statics::Register(&RaceFlags::ResetFlags);
}  // namespace

void RaceFlags::ResetFlags() {
    (void)registered;
    victory = false;
    usingRouletteInFinish = false;
    bonusLevelGame = false;
    bonusWithOpponent = false;
}

bool RaceFlags::IsAsphaltLevel(int32_t level) {
    return std::find(std::begin(kAsphaltLevels), std::end(kAsphaltLevels), level) != std::end(kAsphaltLevels);
}

std::string RaceFlags::HardModeKey(int32_t level) {
    // The bound keeps the index inside the key table: level 15 gives 15 / 5 - 1 = 2, "HM-15", and
    // 40 gives the last entry, 7.
    if (level < 5 || level > kHardModeLastLevel || level % 5 != 0) return {};
    return ABTesting::hardModeLevelKeys[level / 5 - 1];
}

int RaceFlags::OpponentStrength(int32_t level) {
    std::string key = HardModeKey(level);
    // Level 45 counts as an opponent level but has no key, so its strength is 0.
    if (ABTesting::hardMode <= 0 || key.empty()) return 0;
    return SettingsStore::GetInt(key);
}
