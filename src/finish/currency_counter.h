#pragma once
// Shows one balance of the progress record and, when it changes, counts the number on screen to the
// new value in twenty steps, pulsing an object and, for a reward, playing a run of coin sounds.
// Placed by the menu, garage and finish panels; lives with its panel.

#include <functional>

#include "core/type_currency.h"
#include "platform/engine/component.h"
#include "platform/engine/curve.h"
#include "platform/engine/routine.h"
#include "platform/scene/field_registry.h"

class Text;

class CurrencyCounter : public Component {
public:
    Text* currencyCounter = nullptr;
    Types::TypeCurrency CurrencyType = Types::TypeCurrency::soft1;
    bool useAnimation = false;
    Curve changeAnimation = Curve::Constant(0, 1, 1);
    GameObject* animationObject = nullptr;
    int32_t currentAmount = 0;
    int32_t oldAmount = 0;
    int32_t processAmount = 0;
    int32_t deltaAmount = 0;
    bool changeAmount = false;
    float timerChange = 0;
    float timerChangeSpeed = 1.5f;

    // Rewards set it before adding coins, spending clears it before subtracting.
    static inline bool useSound = false;

    // Where the coin run's sounds go when set (tests listen here); empty plays the sound system's coin.
    static inline std::function<void()> playCoinSound;
    // One coin of the run: silent without a sound system.
    static void PlayCoin();

    static void Describe(Fields<CurrencyCounter>& f);

    void Start() override;
    void Update() override;

private:
    void Show();
    Routine CoinSoundSequence();
};
