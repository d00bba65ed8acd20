/*
 * Polls a stored balance every frame and, when it differs from the last one seen, counts the
 * displayed number towards it over a short timer. Start sets the amounts equal, so nothing counts
 * on load; Update spots the change, restarts the timer and redraws through Show until the timer
 * reaches 1. The coin sounds run as a separate routine beside the count. The class-wide useSound
 * flag is read in the frame that notices the change, so it has to be set before the balance moves.
 */
#include "finish/currency_counter.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "audio/sound_system.h"
#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"

namespace {

constexpr int kSteps = 20;
// The first coin sounds after 0.042 s and the other seven follow 1/12 s apart, so the last falls
// at about 0.625 s, just inside the 0.67 s that a count takes at the default speed of 1.5.
constexpr int kCoinSounds = 8;

const bool kStaticsRegistered = Statics::Register([] { CurrencyCounter::useSound = false; });

}  // namespace

void CurrencyCounter::Describe(Fields<CurrencyCounter>& f) {
    f("currencyCounter", &CurrencyCounter::currencyCounter);
    f("CurrencyType", &CurrencyCounter::CurrencyType);
    f("useAnimation", &CurrencyCounter::useAnimation);
    f("changeAnimation", &CurrencyCounter::changeAnimation);
    f("animationObject", &CurrencyCounter::animationObject);
    f("currentAmount", &CurrencyCounter::currentAmount);
    f("oldAmount", &CurrencyCounter::oldAmount);
    f("processAmount", &CurrencyCounter::processAmount);
    f("deltaAmount", &CurrencyCounter::deltaAmount);
    f("changeAmount", &CurrencyCounter::changeAmount);
    f("timerChange", &CurrencyCounter::timerChange);
    f("timerChangeSpeed", &CurrencyCounter::timerChangeSpeed);
    f.Static("useSound", &CurrencyCounter::useSound);
}

void CurrencyCounter::Start() {
    if (!currencyCounter) Log::Error("Component 'Text' is null");
    // With equal amounts the first Update finds no difference, and the number does not climb from
    // zero when the panel opens.
    currentAmount = oldAmount = processAmount = GlobalVariables::GetCurrencyForType(CurrencyType);
    Show();
}

void CurrencyCounter::Update() {
    currentAmount = GlobalVariables::GetCurrencyForType(CurrencyType);
    if (currentAmount != oldAmount) {
        changeAmount = true;
        oldAmount = currentAmount;
        timerChange = 0;
        // A change during a count continues from the number on screen.
        deltaAmount = processAmount;
        if (useSound) StartRoutine(CoinSoundSequence());
    }
    if (!changeAmount) return;

    timerChange += Time::deltaTime * timerChangeSpeed;
    // Rounding to whole steps makes the number jump in twentieths: at timer 0.52 s is 10, so a
    // count from 100 to 200 shows 150. The pulse below reads the unrounded timer and stays smooth.
    int s = Mathf::RoundToInt(timerChange * kSteps);
    if (useAnimation && animationObject) {
        float c = changeAnimation.Evaluate(timerChange);
        animationObject->transform()->SetLocalScale(Vector3(c, c, 1));
    }
    // Single precision, truncated toward zero, as the count has always been shown.
    // The difference in 64 bits: a count may run between the two ends of the range.
    float shown = static_cast<float>(deltaAmount) +
                  static_cast<float>(int64_t{currentAmount} - deltaAmount) * std::min(1.0f, static_cast<float>(s) / kSteps);
    // The largest balance rounds up to 2^31 in single precision; the count ends on the balance.
    processAmount = timerChange >= 1 ? currentAmount
                                     : static_cast<int32_t>(std::clamp(shown, -2147483648.0f, 2147483520.0f));
    Show();
    if (timerChange >= 1) changeAmount = false;
}

void CurrencyCounter::Show() {
    if (currencyCounter) currencyCounter->SetText(std::to_string(processAmount));
}

void CurrencyCounter::PlayCoin() {
    if (playCoinSound) playCoinSound();
    else if (SoundSystem::Instance) SoundSystem::Instance->SoundPlayCoin();
}

Routine CurrencyCounter::CoinSoundSequence() {
    co_await Wait::Seconds(0.042f);
    for (int i = 0; i < kCoinSounds; ++i) {
        if (i > 0) co_await Wait::Seconds(1.0f / 12);
        PlayCoin();
    }
}
