/*
 * Gives the service components and the audio-ad enums the text names by which the rest of the
 * program can find them, and connects analytics to the remote tuning's reports.
 */
#include "services/game_services_types.h"

#include "platform/scene/field_registry.h"
#include "platform/services/audio_ad_service.h"
#include "services/ad_audience_segmentation.h"
#include "services/ad_mediator.h"
#include "services/analytics_services.h"
#include "services/audio_ads.h"
#include "services/in_game_ad_init.h"
#include "services/in_game_ad_init_without_key.h"
#include "services/in_game_ad_provider_switch.h"
#include "services/interstitial_logic.h"
#include "services/remote_services_init.h"
#include "services/retention_reporter.h"
#include "services/social_events_manager.h"

void RegisterGameServicesTypes() {
    // The connection is a function-local static, so running this registration again does not make
    // each report send its events twice.
    AnalyticsServices::FollowTuningReports();
    // The string, not the C++ class name, is what TypeRegistry::Find matches, and object
    // references in components such as AdMediator are reached by registered type name. Renaming a
    // class is harmless to such lookups as long as its string stays.
    TypeRegistry::Register<RemoteServicesInit>("RemoteServicesInit");
    TypeRegistry::Register<SocialEventsManager>("SocialEventsManager");
    TypeRegistry::Register<RetentionReporter>("RetentionReporter");
    TypeRegistry::Register<AdMediator>("AdMediator");
    TypeRegistry::Register<InterstitialLogic>("InterstitialLogic");
    TypeRegistry::Register<AdAudienceSegmentation>("AdAudienceSegmentation");
    // These four enums are the types of AudioAds fields such as adLocation and rewardType, and are
    // named before that component is registered. An enumerator added later needs its own pair here
    // to have a name.
    EnumNames<AudioAdCorner>::Register({{"TopLeft", AudioAdCorner::TopLeft}, {"TopRight", AudioAdCorner::TopRight},
                                        {"BottomLeft", AudioAdCorner::BottomLeft},
                                        {"BottomRight", AudioAdCorner::BottomRight}});
    EnumNames<AudioAdType>::Register({{"AudioLogoAd", AudioAdType::AudioLogoAd},
                                      {"AudioBannerAd", AudioAdType::AudioBannerAd},
                                      {"AudioRewardedAd", AudioAdType::AudioRewardedAd}});
    EnumNames<AudioAdButtonBehavior>::Register({{"Default", AudioAdButtonBehavior::Default},
                                                {"OpenLink", AudioAdButtonBehavior::OpenLink},
                                                {"Hidden", AudioAdButtonBehavior::Hidden}});
    EnumNames<AudioAdRewardType>::Register({{"None", AudioAdRewardType::None},
                                            {"InGameCurrency", AudioAdRewardType::InGameCurrency},
                                            {"ExtraLife", AudioAdRewardType::ExtraLife}});
    TypeRegistry::Register<AudioAds>("AudioAds");
    TypeRegistry::Register<InGameAdInit>("InGameAdInit");
    TypeRegistry::Register<InGameAdInitWithoutKey>("InGameAdInitWithoutKey");
    TypeRegistry::Register<InGameAdProviderSwitch>("InGameAdProviderSwitch");
}
