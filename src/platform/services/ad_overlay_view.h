#pragma once

// What the ad mediation stand-in puts on screen: the full-screen ad with its countdown, progress
// bar and close button, and the banner strip. One in the main scene (template "ads/AdOverlay"), on
// an object that stays active; it mirrors AdMediationService every frame, also while the game is
// paused, and hands the player's taps back to the service.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Button;
class Image;
class Text;

class AdOverlayView : public Component {
public:
    GameObject* screen = nullptr;         // the full-screen ad, hidden while none plays
    Text* title = nullptr;                // the advertiser's line
    Text* countdown = nullptr;            // "Reward in 3" / "Ad 3"
    Image* progress = nullptr;            // a horizontal fill from 0 to 1 over the ad's length
    Button* closeButton = nullptr;        // usable from the first frame: a rewarded ad closed early pays nothing
    Text* closeLabel = nullptr;
    Button* callToAction = nullptr;       // a tap on the ad itself
    GameObject* bannerStrip = nullptr;    // the banner, shown while the service shows it

    static void Describe(Fields<AdOverlayView>& f);

    void Start() override;
    void Update() override;

    // The countdown line for an ad of that kind with that many seconds left, as the view writes it.
    static std::string CountdownText(bool rewarded, double secondsLeft);
};
