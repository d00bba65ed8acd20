#pragma once
// How the finish volumes reach the finish screen, built in another step: by its registered type name
// "FinishUI", its class-level ShowFinalWindow(returnCamera, isBonusLevel, showBox) and coinReward.
// Static helpers over the type registry; no state. While the screen is not registered, each call
// writes the screen's null-component line and does nothing.

#include <cstdint>
#include <optional>

class FinishScreenLink {
public:
    static constexpr const char* ScreenType = "FinishUI";

    // False when the screen is missing.
    static bool ShowFinalWindow(bool returnCamera, bool isBonusLevel, bool showBox);
    // Empty when the screen is missing.
    static std::optional<int32_t> CoinReward();
    // False when the screen is missing.
    static bool SetCoinReward(int32_t reward);
};
