#include "progression/offline_reward_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "localization/system_localization.h"
#include "platform/engine/time.h"
#include "platform/engine/wall_clock.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"
#include "progression/offline_reward_window.h"

namespace {
constexpr const char* kDateTimeOld = "dateTimeOld";
constexpr const char* kTimerOffline = "timerOffline";
constexpr const char* kIndex = "IndexOfflineReward";
constexpr const char* kStep = "StepOfflineReward";
constexpr const char* kAccess = "BonusSecretAccess";
constexpr const char* kFlow = "StepSecretFlow";
constexpr const char* kCreated = "CreateOfflineReward";
constexpr const char* kUpdateDaily = "UpdateDaily";
constexpr const char* kNineZeros = "0:0:0:0:0:0:0:0:0";
// A wall clock that ran this many seconds further than the play counted between two saves was
// moved on or the game was suspended; less is the rounding of whole-second stamps.
constexpr float kClockJumpSlack = 2;

// The stored integer, or nothing when the key is missing or holds another type.
std::optional<int> StoredInt(const char* key) {
    std::optional<StoreValue> v = SettingsStore::Get(key);
    if (!v || v->type != StoreValue::Type::Int) return std::nullopt;
    return v->i;
}
}  // namespace

void OfflineRewardSystem::Describe(Fields<OfflineRewardSystem>& f) {
    f("offlineTimeHours", &OfflineRewardSystem::offlineTimeHours);
    f("offlineTimeMinutes", &OfflineRewardSystem::offlineTimeMinutes);
    f("offlineRewardWindow", &OfflineRewardSystem::offlineRewardWindow);
    f("dateTimeOld", &OfflineRewardSystem::dateTimeOld);
    f("dateTimeNow", &OfflineRewardSystem::dateTimeNow);
    f("countdownTime", &OfflineRewardSystem::countdownTime);
    f("indexOfflineReward", &OfflineRewardSystem::indexOfflineReward);
    f("stepOfflineReward", &OfflineRewardSystem::stepOfflineReward);
    f("productAccess", &OfflineRewardSystem::productAccess);
    f("productFlow", &OfflineRewardSystem::productFlow);
    f("timerSave", &OfflineRewardSystem::timerSave);
    f.Method("SetFirstBonus", &OfflineRewardSystem::SetFirstBonus);
    f.Method("CalculateOfflineTime", &OfflineRewardSystem::CalculateOfflineTime);
    f.Method("StartCountdownTimer", &OfflineRewardSystem::StartCountdownTimer);
}

void OfflineRewardSystem::Awake() {
    dateTimeOld = StoredInt(kDateTimeOld).value_or(0);
    dateTimeNow = TimeStamp();
    // An update that brings this key resets the whole offer once.
    if (SettingsStore::GetInt(kUpdateDaily) != 1) {
        SettingsStore::SetInt(kUpdateDaily, 1);
        SettingsStore::SetInt(kCreated, 0);
    }
    if (SettingsStore::GetInt(kCreated) != 1) {
        SettingsStore::SetInt(kTimerOffline, static_cast<int>(kFirstCountdown));
        SettingsStore::SetInt(kDateTimeOld, 0);
        SettingsStore::SetInt(kCreated, 1);
        SettingsStore::SetString(kAccess, kNineZeros);
        SettingsStore::SetString(kFlow, kNineZeros);
        SettingsStore::SetInt(kIndex, 1);
        SettingsStore::SetInt(kStep, 0);
        dateTimeOld = dateTimeNow;  // the first countdown runs from this start
    }
    ReadCards();
    CalculateOfflineTime();
}

void OfflineRewardSystem::ReadCards() {
    // A stage or step out of range (a damaged store) is held to the range the offer runs through.
    indexOfflineReward = std::clamp(SettingsStore::GetInt(kIndex, 1), 1, kLastStage);
    stepOfflineReward = std::clamp(SettingsStore::GetInt(kStep), 0, kCards);
    if (indexOfflineReward < kLastStage && stepOfflineReward >= kCards) stepOfflineReward = kCards - 1;
    const auto access = SplitNine(SettingsStore::GetString(kAccess, kNineZeros));
    const auto flow = SplitNine(SettingsStore::GetString(kFlow, kNineZeros));
    for (int i = 0; i < kCards; ++i) {
        productAccess[i] = access && (*access)[i] == 1;
        productFlow[i] = flow ? std::clamp((*flow)[i], 0, kCards - 1) : 0;
    }
}

void OfflineRewardSystem::SetFirstBonus() {
    indexOfflineReward = std::clamp(SettingsStore::GetInt(kIndex, 1), 1, kLastStage);
    countdownTime = 0;
    SettingsStore::SetInt(kTimerOffline, 0);
    CalculateOfflineTime();
}

// Time away. The stamp is the local clock time of the last save. What the clock can do to it:
// - it went back (or the stamp lies in the future): the time away counts as none, the countdown is
//   left as it was and the stamp moves to the new clock, so nothing is paid early and the wait never
//   grows (the countdown is never longer than its full length);
// - the stamp is missing or not a number: the same, none counts, since nothing says when it was;
// - the countdown stored is not a number: the full countdown; below 0 or above the full length, it
//   is held to that range.
void OfflineRewardSystem::CalculateOfflineTime() {
    if (indexOfflineReward > kLastStage) {
        countdownTime = 0;
        return;
    }
    const int64_t now = TimeStamp();
    dateTimeNow = now;
    const std::optional<int> stored = StoredInt(kTimerOffline);
    float countdown = stored ? std::clamp(static_cast<float>(*stored), 0.0f, FullCountdown()) : FullCountdown();
    int64_t elapsed = now - dateTimeOld;
    if (dateTimeOld <= 0 || elapsed < 0) elapsed = 0;
    if (countdown <= static_cast<float>(elapsed)) {
        countdown = 0;
        if (offlineRewardWindow) {
            offlineRewardWindow->Opened();
            offlineRewardWindow->UnlockButton();
        }
    } else {
        countdown -= static_cast<float>(elapsed);
        if (offlineRewardWindow) offlineRewardWindow->LockButton();
    }
    countdownTime = countdown;
    SettingsStore::SetInt(kTimerOffline, static_cast<int>(countdownTime));
    StoreClock(now);
}

void OfflineRewardSystem::Update() {
    if (countdownTime > 0) {
        countdownTime = std::clamp(countdownTime - Time::deltaTime, 0.0f, kMaxCountdown);
        if (offlineRewardWindow) offlineRewardWindow->SetLaterTime(CountdownText(countdownTime, SystemLocalization::Instance));
        if (countdownTime <= 0 && offlineRewardWindow) {
            offlineRewardWindow->Opened();
            offlineRewardWindow->UnlockButton();
        }
    }
    playedSinceStamp_ += Time::unscaledDeltaTime;
    timerSave -= Time::deltaTime;
    if (timerSave > 0) return;
    timerSave = kSaveEvery;
    const int64_t now = TimeStamp();
    // The wall clock ran on further than the game played (the machine slept, or the clock was
    // moved on): that time was spent away too. A clock that went back charges nothing.
    const float away = static_cast<float>(now - dateTimeOld) - playedSinceStamp_;
    if (dateTimeOld > 0 && away > kClockJumpSlack && countdownTime > 0) {
        countdownTime = std::max(0.0f, countdownTime - away);
        if (countdownTime <= 0 && offlineRewardWindow) {
            offlineRewardWindow->Opened();
            offlineRewardWindow->UnlockButton();
        }
    }
    SettingsStore::SetInt(kTimerOffline, static_cast<int>(countdownTime));
    StoreClock(now);
}

void OfflineRewardSystem::StartCountdownTimer() {
    countdownTime = FullCountdown();
    SettingsStore::SetInt(kTimerOffline, static_cast<int>(countdownTime));
    // The stamp too, so the next start charges only the time since this card.
    StoreClock(TimeStamp());
}

void OfflineRewardSystem::StoreClock(int64_t now) {
    dateTimeOld = now;
    playedSinceStamp_ = 0;
    SettingsStore::SetInt(kDateTimeOld, static_cast<int>(now));
}

void OfflineRewardSystem::SaveKeys() {
    std::vector<int32_t> flags(kCards);
    for (int i = 0; i < kCards; ++i) flags[i] = productAccess[i] ? 1 : 0;
    SettingsStore::SetString(kAccess, JoinNine(flags));
}

void OfflineRewardSystem::SaveFlow() { SettingsStore::SetString(kFlow, JoinNine(productFlow)); }

float OfflineRewardSystem::FullCountdown() const {
    const float full = static_cast<float>(offlineTimeMinutes) * 60 + static_cast<float>(offlineTimeHours) * 3600 + 5;
    return std::clamp(full, 0.0f, kMaxCountdown);
}

bool OfflineRewardSystem::Finished() const { return indexOfflineReward >= kLastStage && stepOfflineReward >= kCards; }

int64_t OfflineRewardSystem::TimeStamp() { return static_cast<int32_t>(WallClock::LocalSeconds()); }

std::string OfflineRewardSystem::CountdownText(float seconds, const SystemLocalization* texts) {
    const int hours = static_cast<int>(std::floor(seconds / 3600));
    const int minutes = static_cast<int>(std::ceil(std::floor(std::fmod(seconds, 3600.0f)) / 60));
    const std::string h = std::to_string(hours);
    const std::string mm = (minutes < 10 ? "0" : "") + std::to_string(minutes);
    // Without the text table (the timer on its own) the time stands alone, as hours:minutes.
    return texts ? texts->GetKeyNextBonusIn(h, mm) : h + ":" + mm;
}

std::string OfflineRewardSystem::JoinNine(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ':';
        text += std::to_string(values[i]);
    }
    return text;
}

std::optional<std::vector<int32_t>> OfflineRewardSystem::SplitNine(const std::string& text) {
    std::vector<int32_t> values;
    size_t from = 0;
    while (true) {
        const size_t to = std::min(text.find(':', from), text.size());
        int32_t v = 0;
        auto [end, ec] = std::from_chars(text.data() + from, text.data() + to, v);
        if (ec != std::errc() || end != text.data() + to) return std::nullopt;
        values.push_back(v);
        if (to == text.size()) break;
        from = to + 1;
    }
    if (values.size() != kCards) return std::nullopt;
    return values;
}
