#include "finish/currency_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace {

class CurrencyCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Time::Reset();
        GlobalVariables::softCurrency1 = 100;
        CurrencyCounter::playCoinSound = [this] { soundTimes.push_back(Time::time); };
        GameObject* go = GameObject::Create("Coins");
        text = go->AddComponent<Text>();
        counter = go->AddComponent<CurrencyCounter>();
        counter->currencyCounter = text;
        Frame();
    }
    void TearDown() override {
        CurrencyCounter::playCoinSound = nullptr;
        Statics::ResetAll();
    }
    void Frame(float seconds = 1.0f / 64) { world.Frame(seconds); }
    // Frames until the count has ended, and every number shown on the way.
    std::vector<int> CountToEnd(float seconds = 1.0f / 64) {
        std::vector<int> shown;
        for (int n = 0; n < 1000; ++n) {
            Frame(seconds);
            shown.push_back(std::stoi(text->text));
            if (!counter->changeAmount) break;
        }
        return shown;
    }

    World world;
    Text* text = nullptr;
    CurrencyCounter* counter = nullptr;
    std::vector<float> soundTimes;
};

}  // namespace

TEST_F(CurrencyCounterTest, ShowsTheBalanceWhenItStarts) {
    EXPECT_EQ(text->text, "100");
    EXPECT_EQ(counter->processAmount, 100);
    EXPECT_FALSE(counter->changeAmount);
}

TEST_F(CurrencyCounterTest, RewardCountsUpInTwentiethsWithEightCoinSounds) {
    CurrencyCounter::useSound = true;
    float seen = Time::time + 1.0f / 64;  // the frame that sees the change starts the sounds
    GlobalVariables::softCurrency1 = 300;
    std::vector<int> shown = CountToEnd();
    // 1.5 progress a second at 1/64 s a frame: the count ends on the 43rd frame, about 0.67 s.
    EXPECT_EQ(shown.size(), 43u);
    EXPECT_EQ(shown.back(), 300);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        EXPECT_EQ(shown[i] % 10, 0) << shown[i];
    }
    for (int n = 0; n < 64; ++n) Frame();
    ASSERT_EQ(soundTimes.size(), 8u);
    // The first in the frame that passes 0.042 s, then one every 1/12 s.
    EXPECT_GE(soundTimes.front() - seen, 0.042f);
    EXPECT_LT(soundTimes.front() - seen, 0.042f + 1.0f / 64);
    for (size_t i = 1; i < soundTimes.size(); ++i) EXPECT_NEAR(soundTimes[i] - soundTimes[i - 1], 1.0f / 12, 1.0f / 64);
}

// Progress 1/8 a frame puts every other step on a half: 2.5 -> 2, 7.5 -> 8, 12.5 -> 12, 17.5 -> 18.
TEST_F(CurrencyCounterTest, StepsRoundHalvesToEven) {
    counter->timerChangeSpeed = 2;
    GlobalVariables::softCurrency1 = 300;
    EXPECT_EQ(CountToEnd(1.0f / 16), (std::vector<int>{120, 150, 180, 200, 220, 250, 280, 300}));
}

TEST_F(CurrencyCounterTest, SpendingCountsDownWithoutSound) {
    GlobalVariables::softCurrency1 = 300;
    CountToEnd();
    CurrencyCounter::useSound = false;
    GlobalVariables::softCurrency1 = 250;
    std::vector<int> shown = CountToEnd();
    EXPECT_EQ(shown.back(), 250);
    EXPECT_LE(shown.front(), 300);
    for (int n = 0; n < 64; ++n) Frame();
    EXPECT_TRUE(soundTimes.empty());
}

TEST_F(CurrencyCounterTest, SecondChangeRestartsFromTheNumberOnScreen) {
    counter->timerChangeSpeed = 2;
    GlobalVariables::softCurrency1 = 300;
    Frame(1.0f / 16);
    Frame(1.0f / 16);
    ASSERT_EQ(text->text, "150");
    GlobalVariables::softCurrency1 = 1150;  // from 150: a thousand to go
    EXPECT_EQ(CountToEnd(1.0f / 16), (std::vector<int>{250, 400, 550, 650, 750, 900, 1050, 1150}));
    EXPECT_EQ(counter->deltaAmount, 150);
}

TEST_F(CurrencyCounterTest, NegativeBalanceIsShownAsANegativeNumber) {
    GlobalVariables::softCurrency1 = -40;
    std::vector<int> shown = CountToEnd();
    EXPECT_EQ(text->text, "-40");
    EXPECT_EQ(shown.back(), -40);
}

TEST_F(CurrencyCounterTest, PulsesItsObjectAlongTheCurveWhileCounting) {
    GameObject* icon = GameObject::Create("Icon");
    counter->useAnimation = true;
    counter->animationObject = icon;
    counter->changeAnimation = Curve::Linear(0, 1, 1, 2);
    counter->timerChangeSpeed = 2;
    GlobalVariables::softCurrency1 = 300;
    Frame(1.0f / 16);
    Frame(1.0f / 16);
    EXPECT_NEAR(icon->transform()->localScale().x, 1.25f, 1e-5);
    EXPECT_NEAR(icon->transform()->localScale().y, 1.25f, 1e-5);
    EXPECT_EQ(icon->transform()->localScale().z, 1);
}

// A count between the two ends of the balance's range (a number shown from the driver, a balance
// set to its largest value) runs without overflowing and ends on the balance.
TEST_F(CurrencyCounterTest, ACountAcrossTheWholeRangeEndsOnTheBalance) {
    struct Case {
        int32_t shown, balance;
    };
    for (Case c : {Case{INT32_MIN, 1000000}, Case{0, INT32_MAX}, Case{INT32_MAX, INT32_MIN}}) {
        counter->processAmount = c.shown;
        GlobalVariables::softCurrency1 = c.balance;
        const std::vector<int> shown = CountToEnd();
        EXPECT_EQ(shown.back(), c.balance) << c.shown << " to " << c.balance;
    }
}
