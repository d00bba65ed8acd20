#pragma once

// Tags the player for ad targeting: new or old player, the interstitial milestone reached, and
// whether a rewarded video ever paid; the list is stored and handed to the ad mediation service
// whenever it changes. On the main scene's "Ads" object for the whole run, Instance from its Start;
// it owns the "AppLovin_" keys of the settings store.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/component.h"

template <class T>
class Fields;

class AdAudienceSegmentation : public Component {
public:
    static inline AdAudienceSegmentation* Instance = nullptr;
    std::vector<std::string> listOfSegmentation;
    int countOfWatchedInterstitial = 0;

    void Start() override;
    void OnDestroy() override;

    // The start-up of one launch, at a local wall-clock time in seconds from local 1970-01-01.
    void StartAt(int64_t localNowSeconds);

    void WatchedInterstitial();
    void WatchedRewardedAds();
    void AddSegmentationToList(const std::string& name);
    void DeleteSegmentationFromList(const std::string& name);
    void SetKeywords();
    void SaveListOfSegmentation();

    // Local calendar time <-> seconds from local 1970-01-01 00:00:00.
    static int64_t DateTimeToUnixTimeStamp(const std::tm& localDate);
    static std::tm UnixTimeStampToDateTime(int64_t seconds);

    static void Describe(Fields<AdAudienceSegmentation>& f);
};
