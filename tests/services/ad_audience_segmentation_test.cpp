/*
 * Checks how a player is sorted into ad audiences by calendar days since the first launch and by
 * ads watched. The tests replay launches at chosen times against one in-memory settings store, so
 * what a later launch knows of an earlier one can be followed through the stored tag string. That
 * string, the component's own list and the keywords given to the mediation service are compared.
 */
#include "services/ad_audience_segmentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/store/settings_store.h"

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kFirstLaunch = 19000 * kDay + 23 * 3600;  // late evening: the next day starts an hour later

// The settings are replaced before each test but not between launches within one, which lets a
// test play several days in a row.
class AdAudienceSegmentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
    }
    void TearDown() override { Statics::ResetAll(); }

    // One launch at `at`: a fresh component, as after a restart.
    AdAudienceSegmentation* LaunchAt(int64_t at) {
        // The previous component goes first, so that two launches are not alive together. The
        // settings stay as they were.
        if (current) GameObject::Destroy(current->gameObject());
        current = GameObject::Create("Ads")->AddComponent<AdAudienceSegmentation>();
        current->StartAt(at);
        return current;
    }
    static std::string Stored() { return SettingsStore::GetString("AppLovin_SaveSegmentation"); }

    World world;
    AdAudienceSegmentation* current = nullptr;
};

TEST_F(AdAudienceSegmentationTest, FirstLaunch_TagsANewPlayerAndTellsTheService) {
    LaunchAt(kFirstLaunch);
    EXPECT_EQ(Stored(), "user:new");
    EXPECT_EQ(AdMediationService::TargetingKeywords(), std::vector<std::string>{"user:new"});
    EXPECT_EQ(SettingsStore::GetString("AppLovin_StartDate"), std::to_string(kFirstLaunch));
}

TEST_F(AdAudienceSegmentationTest, CalendarDays_MakeAnOldPlayerFromTheThirdDay) {
    LaunchAt(kFirstLaunch);
    struct Case {
        int64_t at;
        const char* stored;
    };
    // The first launch is at 23:00 on day 19000. Two days later it is 23:00 on day 19002, still
    // new; two more hours reach 01:00 on day 19003, the third calendar day.
    const Case cases[] = {
        {kFirstLaunch + 2 * kDay, "user:new"},
        // Two hours later by the clock, but three calendar days after the first launch.
        {kFirstLaunch + 2 * kDay + 2 * 3600, "user:old"},
        {kFirstLaunch + 10 * kDay, "user:old"},
        {kFirstLaunch + 11 * kDay, "user:old"},
    };
    // The rows build on one another and must stay in order of time, as they share the stored start
    // date.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        LaunchAt(c.at);
        EXPECT_EQ(Stored(), c.stored);
        // One entry only: the old-player tag replaces the new-player tag instead of joining it.
        EXPECT_EQ(current->listOfSegmentation, std::vector<std::string>{c.stored});
    }
    EXPECT_EQ(AdMediationService::TargetingKeywords(), std::vector<std::string>{"user:old"});
}

TEST_F(AdAudienceSegmentationTest, Interstitials_TagTheFirstSecondThirdFifthAndTenth) {
    auto* segmentation = LaunchAt(kFirstLaunch);
    // Views between two milestones keep the last tag: the fourth still reads third, the sixth to
    // ninth read fifth, and the eleventh reads tenth.
    const char* const afterView[] = {
        "user:new-ads:first_interstitial", "user:new-ads:second_interstitial", "user:new-ads:third_interstitial",
        "user:new-ads:third_interstitial", "user:new-ads:fifth_interstitial",  "user:new-ads:fifth_interstitial",
        "user:new-ads:fifth_interstitial", "user:new-ads:fifth_interstitial",  "user:new-ads:fifth_interstitial",
        "user:new-ads:tenth_interstitial", "user:new-ads:tenth_interstitial",
    };
    int view = 0;
    for (const char* expected : afterView) {
        segmentation->WatchedInterstitial();
        ++view;
        EXPECT_EQ(Stored(), expected) << "after interstitial " << view;
    }
    EXPECT_EQ(SettingsStore::GetInt("AppLovin_WatchedInterstitial"), view);

    // The tags come back with the next launch.
    segmentation = LaunchAt(kFirstLaunch + kDay);
    // The stored text "user:new-ads:tenth_interstitial" comes back as two tags, split at the
    // hyphen. One day after the first launch the player is still new.
    EXPECT_EQ(segmentation->listOfSegmentation, (std::vector<std::string>{"user:new", "ads:tenth_interstitial"}));
}

TEST_F(AdAudienceSegmentationTest, RewardedVideos_AreTaggedOnce) {
    auto* segmentation = LaunchAt(kFirstLaunch);
    segmentation->WatchedRewardedAds();
    // The second view must leave the stored text as it was, without a repeated tag.
    segmentation->WatchedRewardedAds();
    EXPECT_EQ(Stored(), "user:new-ads:watched_rewarded");
    EXPECT_EQ(AdMediationService::TargetingKeywords(), (std::vector<std::string>{"user:new", "ads:watched_rewarded"}));
}

TEST_F(AdAudienceSegmentationTest, DateConversions_RoundTripLocalCalendarTime) {
    std::tm date = AdAudienceSegmentation::UnixTimeStampToDateTime(kFirstLaunch);
    // Hour 23 comes from the 23 * 3600 in kFirstLaunch, so this holds where the conversion adds no
    // offset from UTC.
    EXPECT_EQ(date.tm_hour, 23);
    EXPECT_EQ(AdAudienceSegmentation::DateTimeToUnixTimeStamp(date), kFirstLaunch);
}

}  // namespace
