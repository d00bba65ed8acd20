/*
 * Keeps a list of targeting tags in step with the player's age and ad views. StartAt rebuilds the
 * list from the settings store, or creates it on the first launch, and swaps the new-player tag
 * for the old-player one when enough days have passed. AdMediator reports views through
 * WatchedInterstitial and WatchedRewardedAds. Each change edits the list, stores it as one joined
 * string and passes it on through SetKeywords.
 */
#include "services/ad_audience_segmentation.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/store/settings_store.h"
#include "services/retention_reporter.h"

namespace {

// Resets the static pointer when the engine resets its statics, so it does not keep pointing at a
// component of an earlier run.
const bool kStaticsRegistered = Statics::Register([] { AdAudienceSegmentation::Instance = nullptr; });

constexpr const char* kStartDateKey = "AppLovin_StartDate";
constexpr const char* kSegmentationKey = "AppLovin_SaveSegmentation";
constexpr const char* kWatchedInterstitialKey = "AppLovin_WatchedInterstitial";
constexpr const char* kNewPlayer = "user:new";
constexpr const char* kOldPlayer = "user:old";
constexpr const char* kWatchedRewarded = "ads:watched_rewarded";
// Whole calendar days after which the player counts as old: more than this.
constexpr int64_t kNewPlayerDays = 2;

// The interstitial milestones by the count before the view: the tag removed (or none) and the
// tag added.
struct InterstitialMilestone {
    int watchedBefore;
    const char* removed;
    const char* added;
};

// The counts must stay distinct, so that one view matches at most one row. Counts without a row
// change no tag: after the third view, the third-interstitial tag stays through the fourth and is
// replaced on the fifth, when the count before the view is 4.
constexpr std::array<InterstitialMilestone, 5> kInterstitialMilestones = {{
    {0, nullptr, "ads:first_interstitial"},
    {1, "ads:first_interstitial", "ads:second_interstitial"},
    {2, "ads:second_interstitial", "ads:third_interstitial"},
    {4, "ads:third_interstitial", "ads:fifth_interstitial"},
    {9, "ads:fifth_interstitial", "ads:tenth_interstitial"},
}};

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

void AdAudienceSegmentation::Describe(Fields<AdAudienceSegmentation>& f) {
    f("listOfSegmentation", &AdAudienceSegmentation::listOfSegmentation);
    f("countOfWatchedInterstitial", &AdAudienceSegmentation::countOfWatchedInterstitial);
    f.Method("WatchedInterstitial", &AdAudienceSegmentation::WatchedInterstitial);
    f.Method("WatchedRewardedAds", &AdAudienceSegmentation::WatchedRewardedAds);
}

void AdAudienceSegmentation::Start() { StartAt(RetentionReporter::LocalNowSeconds()); }

void AdAudienceSegmentation::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdAudienceSegmentation::StartAt(int64_t localNowSeconds) {
    (void)kStaticsRegistered;
    Instance = this;
    // The start date doubles as the mark of an earlier launch: while it is missing, the player is
    // treated as new and the saved tags are not read.
    if (SettingsStore::HasKey(kStartDateKey)) {
        const std::string saved = SettingsStore::GetString(kSegmentationKey);
        Log::Info("ADD 0 = " + saved);
        size_t start = 0;
        for (;;) {
            const size_t dash = saved.find('-', start);
            // Undoes the join in SaveListOfSegmentation: "user:new-ads:first_interstitial" gives
            // two tags. A tag must therefore never contain a dash, or it would come back as two.
            listOfSegmentation.push_back(saved.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
            Log::Info("ADD");
            if (dash == std::string::npos) break;
            start = dash + 1;
        }

        const std::string text = SettingsStore::GetString(kStartDateKey);
        int64_t startSeconds = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), startSeconds);
        // The number must fill the whole text, so "12x" is rejected although from_chars reads 12
        // from it. The list is already loaded at this point, so later views still build on the
        // stored tags.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            // Only we write the key; anything else there is damage we will not guess around.
            Log::Error("AdAudienceSegmentation-Start-AppLovin_StartDate is not a whole number");
            return;
        }
        // Calendar days count, not spans of 24 hours: a player who started on Monday is still new
        // on Wednesday and becomes old on Thursday, when the difference is 3.
        if (RetentionReporter::CalendarDaysBetween(startSeconds, localNowSeconds) > kNewPlayerDays) {
            DeleteSegmentationFromList(kNewPlayer);
            // This branch runs on every later launch too, so the check keeps the old-player tag
            // from being added twice.
            if (!Contains(listOfSegmentation, kOldPlayer)) AddSegmentationToList(kOldPlayer);
            SaveListOfSegmentation();
            SetKeywords();
        }
    } else {
        SettingsStore::SetString(kStartDateKey, std::to_string(localNowSeconds));
        AddSegmentationToList(kNewPlayer);
        SaveListOfSegmentation();
        SetKeywords();
    }
}

void AdAudienceSegmentation::WatchedInterstitial() {
    const int watched = SettingsStore::GetInt(kWatchedInterstitialKey);
    for (const auto& m : kInterstitialMilestones) {
        if (m.watchedBefore != watched) continue;
        if (m.removed) DeleteSegmentationFromList(m.removed);
        AddSegmentationToList(m.added);
        SaveListOfSegmentation();
        SetKeywords();
    }
    // The count rises on every view, with or without a milestone, because the rows are matched
    // against it.
    SettingsStore::SetInt(kWatchedInterstitialKey, watched + 1);
}

void AdAudienceSegmentation::WatchedRewardedAds() {
    // The tag is permanent once earned, so later videos leave the list, the store and the keywords
    // untouched.
    if (Contains(listOfSegmentation, kWatchedRewarded)) return;
    AddSegmentationToList(kWatchedRewarded);
    SaveListOfSegmentation();
    SetKeywords();
}

void AdAudienceSegmentation::AddSegmentationToList(const std::string& name) {
    listOfSegmentation.push_back(name);
    SaveListOfSegmentation();
}

// Removes the first match only; a tag that is absent leaves the list as it was.
void AdAudienceSegmentation::DeleteSegmentationFromList(const std::string& name) {
    auto it = std::find(listOfSegmentation.begin(), listOfSegmentation.end(), name);
    if (it != listOfSegmentation.end()) listOfSegmentation.erase(it);
    SaveListOfSegmentation();
}

void AdAudienceSegmentation::SetKeywords() { AdMediationService::SetTargetingKeywords(listOfSegmentation); }

void AdAudienceSegmentation::SaveListOfSegmentation() {
    std::string joined;
    for (size_t i = 0; i < listOfSegmentation.size(); ++i) {
        if (i) joined += '-';
        joined += listOfSegmentation[i];
    }
    SettingsStore::SetString(kSegmentationKey, joined);
}

int64_t AdAudienceSegmentation::DateTimeToUnixTimeStamp(const std::tm& localDate) {
    // timegm may normalise the fields of the struct it gets, so it works on a copy.
    std::tm copy = localDate;
    // The local calendar fields read as if they were UTC: seconds from local 1970-01-01.
    return static_cast<int64_t>(timegm(&copy));
}

std::tm AdAudienceSegmentation::UnixTimeStampToDateTime(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm date{};
    // gmtime_r applies no time zone, which makes this the inverse of DateTimeToUnixTimeStamp: the
    // local fields come back unshifted.
    gmtime_r(&t, &date);
    return date;
}
