/*
 * Drives the audio ad component through simulated frames and checks when a spot really plays.
 * SetUp builds a world with the service dispatcher and one AudioAds component, then runs past the
 * init delay, so each test begins with the ad service started. The tests then request ads with
 * ShowAd, directly or through RaceStart, and read the outcome from the static AudioAdService.
 */
#include "services/audio_ads.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/audio_ad_service.h"
#include "platform/services/service_dispatcher.h"
#include "platform/store/settings_store.h"

namespace {

class AudioAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        world.AddSystem(&dispatcher);
        ads = GameObject::Create("Ads")->AddComponent<AudioAds>();
        // The extra 0.1 s is about six frames, enough that rounding in the frame steps can't leave
        // the init delay unfinished.
        Seconds(AudioAds::kInitDelay + 0.1f);
    }
    void TearDown() override { Statics::ResetAll(); }

    void Seconds(float s) {
        // Only whole frames are run, so the simulated time is s rounded up to about the next
        // sixtieth of a second.
        for (float t = 0; t < s; t += 1.0f / 60) world.Frame(1.0f / 60);
    }
    // One race start's request, and the rest of the race (longer than the spot).
    void RaceStart() {
        ads->ShowAd();
        Seconds(static_cast<float>(AudioAdService::kSpotSeconds) + 1);
    }

    World world;
    ServiceDispatcher dispatcher;
    AudioAds* ads = nullptr;
};

TEST_F(AudioAdsTest, StartUp_MakesOneLogoAdInTheConfiguredCorner) {
    ASSERT_TRUE(AudioAdService::IsInitialized());
    ASSERT_TRUE(AudioAdService::HasAdUnit());
    EXPECT_EQ(AudioAdService::Settings().type, AudioAdType::AudioLogoAd);
    EXPECT_EQ(AudioAdService::Settings().logoCorner, AudioAdCorner::TopRight);
    EXPECT_EQ(AudioAdService::Settings().rewardValue, AudioAds::kRewardValue);
    // Later units would be banners.
    EXPECT_EQ(ads->adType, AudioAdType::AudioBannerAd);
}

TEST_F(AudioAdsTest, RaceStarts_PlayEverySecondRequest) {
    // Running totals after each request: the first, third and fifth play, the second and fourth
    // are skipped.
    const int playsAfter[] = {1, 1, 2, 2, 3};
    for (int i = 0; i < 5; ++i) {
        RaceStart();
        EXPECT_EQ(AudioAdService::PlayCount(), playsAfter[i]) << "request " << i + 1;
    }
}

TEST_F(AudioAdsTest, SoundOff_PlaysNothingAndKeepsTheAlternation) {
    SettingsStore::SetInt("isSound", 0);
    RaceStart();
    RaceStart();
    EXPECT_EQ(AudioAdService::PlayCount(), 0);
    // Two silent requests leave the step flag false, so the next one with sound on plays, just as
    // a first request does.
    EXPECT_FALSE(ads->adsStepOne);
    SettingsStore::SetInt("isSound", 1);
    RaceStart();
    EXPECT_EQ(AudioAdService::PlayCount(), 1);
}

TEST_F(AudioAdsTest, Spot_EndsAfterItsLengthAndWaitsWhileTheAppIsPaused) {
    ads->ShowAd();
    world.Frame(1.0f / 60);
    ASSERT_TRUE(AudioAdService::Playing());
    Application::isFocused = false;
    Seconds(static_cast<float>(AudioAdService::kSpotSeconds) + 1);
    EXPECT_TRUE(AudioAdService::Playing()) << "a paused app holds the spot";
    Application::isFocused = true;
    // A full spot length is run again, because the time spent unfocused must not have counted
    // towards it.
    Seconds(static_cast<float>(AudioAdService::kSpotSeconds) + 0.1f);
    EXPECT_FALSE(AudioAdService::Playing());
}

}  // namespace
