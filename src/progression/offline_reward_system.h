#pragma once
// The offline reward's clock and state: the countdown to the next free secret card, which keeps
// running while the game is closed (a time stamp and the seconds left are stored every 15 s), the
// stage 1 to 3 and the cards opened in it. One on the main scene for the whole run; it creates and
// loads its keys when created and opens its window when the countdown runs out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;
class OfflineRewardWindow;
class SystemLocalization;

class OfflineRewardSystem : public Component {
public:
    static constexpr int kCards = 9;
    static constexpr int kLastStage = 3;
    static constexpr float kFirstCountdown = 1200;  // the first free card, 20 minutes after the first start
    static constexpr float kMaxCountdown = 86400;   // no countdown is ever longer than a day
    static constexpr float kSaveEvery = 15;

    int32_t offlineTimeHours = 4;
    int32_t offlineTimeMinutes = 0;
    OfflineRewardWindow* offlineRewardWindow = nullptr;
    int64_t dateTimeOld = 0;
    int64_t dateTimeNow = 0;
    float countdownTime = 0;
    int32_t indexOfflineReward = 1;
    int32_t stepOfflineReward = 0;
    std::vector<bool> productAccess = std::vector<bool>(kCards, false);
    std::vector<int32_t> productFlow = std::vector<int32_t>(kCards, 0);
    float timerSave = kSaveEvery;

    static void Describe(Fields<OfflineRewardSystem>& f);

    void Awake() override;
    void Update() override;

    // The first free card once the offer is revealed: the countdown is spent at once.
    virtual void SetFirstBonus();  // virtual: the race controller's tests count the first bonus
    // Charges the time since the stored time stamp against the countdown (see the .cpp for what a
    // clock that went back or a damaged stamp do) and stores both again.
    void CalculateOfflineTime();
    // The full countdown again after a card: hours, minutes and 5 seconds.
    void StartCountdownTimer();
    void SaveKeys();
    void SaveFlow();

    // The countdown after a card, capped at a day.
    float FullCountdown() const;
    // The ninth card of the last stage has been opened.
    bool Finished() const;

    // Whole seconds from local 1970-01-01 00:00 to the game's local clock time, truncated to 32 bits.
    static int64_t TimeStamp();
    // The countdown's text in the table's language, "Next reward in\n<b>4h 01m" in English: whole
    // hours, then minutes rounded up (two digits), for a countdown in seconds; "4:01" without a table.
    static std::string CountdownText(float seconds, const SystemLocalization* texts);
    // Nine values joined by ":" and back; a list that is not nine whole numbers gives nothing.
    static std::string JoinNine(const std::vector<int32_t>& values);
    static std::optional<std::vector<int32_t>> SplitNine(const std::string& text);

private:
    void ReadCards();
    void StoreClock(int64_t now);
    // Seconds of play counted since the stamp (unscaled), to tell a jump of the wall clock from play.
    float playedSinceStamp_ = 0;
};
