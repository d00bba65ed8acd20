/*
 * Runs the audio-ad service through a single ad unit. A delayed routine started in Awake
 * initialises the service and builds the unit from this component's fields; after that ShowAd
 * plays it on alternate calls and Update passes focus changes on as pauses. CreateAd copies the
 * fields into the unit's settings, so a later change through the setters counts only when CreateAd
 * runs again. The unit's callbacks just write to the log.
 */
#include "services/audio_ads.h"

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

void AudioAds::Describe(Fields<AudioAds>& f) {
    // Fields are looked up by these strings, as SoundIsOn does with "isSound" on another type, so
    // changing one breaks lookups by the old name.
    f("engineSoundPlayer", &AudioAds::engineSoundPlayer);
    f("engineSoundBot", &AudioAds::engineSoundBot);
    f("adsStepOne", &AudioAds::adsStepOne);
    f("isTestEnabled", &AudioAds::isTestEnabled);
    f("popupLocation", &AudioAds::popupLocation);
    f("adLocation", &AudioAds::adLocation);
    f("adType", &AudioAds::adType);
    f("bBehavior", &AudioAds::bBehavior);
    f("visualizationMainColor", &AudioAds::visualizationMainColor);
    f("visualizationBackgroundColor", &AudioAds::visualizationBackgroundColor);
    f("adUnitProgressBarColor", &AudioAds::adUnitProgressBarColor);
    f("actionBtnDelayShowTime", &AudioAds::actionBtnDelayShowTime);
    f("logoAdSize", &AudioAds::logoAdSize);
    f("logoAdXOffset", &AudioAds::logoAdXOffset);
    f("logoAdYOffset", &AudioAds::logoAdYOffset);
    f("popupXOffset", &AudioAds::popupXOffset);
    f("popupYOffset", &AudioAds::popupYOffset);
    f("rewardType", &AudioAds::rewardType);
    f("adUnitAnchor", &AudioAds::adUnitAnchor);
    f("canvas", &AudioAds::canvas);
    f("rect", &AudioAds::rect);
    f.Method("ShowAd", &AudioAds::ShowAd);
    f.Method("HideAd", &AudioAds::HideAd);
    f.Method("CloseAd", &AudioAds::CloseAd);
    f.Method("SetAdType", &AudioAds::SetAdType);
    f.Method("SetButtonBehavior", &AudioAds::SetButtonBehavior);
    f.Method("SetAdViewPosition", &AudioAds::SetAdViewPosition);
    f.Method("SetPopupPosition", &AudioAds::SetPopupPosition);
}

void AudioAds::Awake() { StartRoutine(StartAfterDelay()); }

void AudioAds::OnDestroy() {
    // The callbacks are held by the service, not by this component, so they have to be emptied
    // here or they would outlast it.
    AudioAdService::SetInitializationCallback({});
    AudioAdService::UnitCallbacks() = {};
}

// A SetAdType call during the wait still decides the first unit's type; one made before the wait
// ends is then overwritten by the banner type.
Routine AudioAds::StartAfterDelay() {
    co_await Wait::Seconds{kInitDelay};
    Initialization();
    // Only units made later are banners; the one made now stays a logo ad.
    adType = AudioAdType::AudioBannerAd;
}

void AudioAds::Initialization() {
    // Set ahead of Initialize so that the callback is in place whenever the service reports back.
    AudioAdService::SetInitializationCallback([] { Log::Info("AudioAds: the audio-ad service is initialised"); });
    AudioAdService::Initialize(ApiKeyAndroid, "");
    AudioAdService::SetLogLevel(AudioAdLogLevel::Debug);
    AudioAdService::RequestTrackingAuthorization();
    CreateAd();
}

void AudioAds::CreateAd() {
    // Closes the previous unit first, so a repeated call replaces the unit instead of adding to
    // it.
    AudioAdService::CloseAdUnit();
    AudioAdService::UnitSettings s;
    s.type = adType;
    // Without an anchor object the path keeps the default of UnitSettings.
    if (adUnitAnchor) s.anchorPath = adUnitAnchor->Path();
    s.logoCorner = adLocation;
    s.logoXOffset = logoAdXOffset;
    s.logoYOffset = logoAdYOffset;
    s.logoSize = logoAdSize;
    s.logoMainColor = visualizationMainColor;
    s.logoBackgroundColor = visualizationBackgroundColor;
    s.popupCorner = popupLocation;
    s.popupXOffset = popupXOffset;
    s.popupYOffset = popupYOffset;
    s.rewardType = rewardType;
    s.rewardValue = kRewardValue;
    s.progressBarColor = adUnitProgressBarColor;
    s.buttonBehavior = bBehavior;
    s.buttonDelaySeconds = actionBtnDelayShowTime;
    // Shares adLocation with the logo corner above, so SetAdViewPosition governs both kinds of
    // unit, while the popup has its own corner.
    s.bannerCorner = adLocation;
    AudioAdService::CreateAdUnit(s);

    // Must be a reference: the handlers are assigned into the service's own set. They capture
    // nothing, so none of them holds a pointer to this component.
    auto& c = AudioAdService::UnitCallbacks();
    c.onAvailabilityChanged = [](bool available) {
        Log::Info(std::string("AudioAds: ad available: ") + (available ? "yes" : "no"));
    };
    c.onShow = [] { Log::Info("AudioAds: ad shown"); };
    c.onClose = [] { Log::Info("AudioAds: ad closed"); };
    c.onClick = [] { Log::Info("AudioAds: ad clicked"); };
    c.onReward = [] { Log::Info("AudioAds: ad rewarded"); };
    c.onImpression = [](const std::string& country) { Log::Info("AudioAds: impression, country " + country); };
}

void AudioAds::Update() {
    // The application's pause: a window that loses focus pauses the spot with it.
    const bool nowPaused = !Application::isFocused;
    // Only a change of focus gets past this line, so SetPause is called once per change and not
    // every frame. As paused starts false, a focused start sends nothing.
    if (nowPaused == paused) return;
    paused = nowPaused;
    AudioAdService::SetPause(paused);
}

// With adsStepOne false at first, call 1 plays, call 2 is skipped and call 3 plays. Calls made
// with the sound off return before the flip and do not count, but a playing turn is used up even
// if there is no ad unit.
void AudioAds::ShowAd() {
    if (!SoundIsOn()) return;
    const bool skipped = adsStepOne;
    adsStepOne = !adsStepOne;
    if (skipped) return;
    if (AudioAdService::HasAdUnit()) AudioAdService::ShowAdUnit();
}

void AudioAds::HideAd() { AudioAdService::CloseAdUnit(); }

void AudioAds::CloseAd() { AudioAdService::CloseAdUnit(); }

void AudioAds::SetAdType(AudioAdType newType) { adType = newType; }

void AudioAds::SetButtonBehavior(AudioAdButtonBehavior butBeh) { bBehavior = butBeh; }

void AudioAds::SetAdViewPosition(int index) {
    // An index outside the range from 0 to BottomRight, such as -1, leaves the present corner
    // unchanged instead of casting to an invalid one.
    if (index >= 0 && index <= static_cast<int>(AudioAdCorner::BottomRight)) adLocation = static_cast<AudioAdCorner>(index);
}

void AudioAds::SetPopupPosition(int index) {
    if (index >= 0 && index <= static_cast<int>(AudioAdCorner::BottomRight)) popupLocation = static_cast<AudioAdCorner>(index);
}

bool AudioAds::SoundIsOn() {
    // The sound switch lives on the settings window's class; read it where it is registered, else
    // from its stored key (1, on, until the player switches it off).
    if (const TypeInfo* settings = TypeRegistry::Find("SettingsGame"))
        if (const FieldInfo* field = settings->FindField("isSound"); field && field->isStatic) {
            // A static field belongs to no object, hence the null argument. A value that is not a
            // boolean falls through to the stored key.
            const Json value = field->write(nullptr);
            if (value.is_boolean()) return value.get<bool>();
        }
    return SettingsStore::GetInt("isSound", 1) == 1;
}
