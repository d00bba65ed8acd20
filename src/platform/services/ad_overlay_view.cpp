/*
 * Copies the ad mediation service's state onto scene objects and passes taps on two buttons back
 * to it. Start hooks up the buttons and runs Update once. Update switches the full-screen ad and
 * the banner on or off, then fills in the texts and progress bar if an ad is up. The view keeps no
 * ad state of its own, and every scene reference may be null.
 */
#include "platform/services/ad_overlay_view.h"

#include <cmath>
#include <string>

#include "platform/services/ad_mediation_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void AdOverlayView::Describe(Fields<AdOverlayView>& f) {
    f("screen", &AdOverlayView::screen);
    f("title", &AdOverlayView::title);
    f("countdown", &AdOverlayView::countdown);
    f("progress", &AdOverlayView::progress);
    f("closeButton", &AdOverlayView::closeButton);
    f("closeLabel", &AdOverlayView::closeLabel);
    f("callToAction", &AdOverlayView::callToAction);
    f("bannerStrip", &AdOverlayView::bannerStrip);
}

void AdOverlayView::Start() {
    if (closeButton) closeButton->AddListener([] { AdMediationService::CloseAd(); });
    if (callToAction) callToAction->AddListener([] { AdMediationService::ClickAd(); });
    Update();
}

void AdOverlayView::Update() {
    const auto& showing = AdMediationService::OnScreen();
    // Compares before switching, so SetActive is called on a change and not on every frame.
    if (screen && screen->activeSelf() != showing.has_value()) screen->SetActive(showing.has_value());
    if (bannerStrip && bannerStrip->activeSelf() != AdMediationService::BannerVisible())
        bannerStrip->SetActive(AdMediationService::BannerVisible());
    // The code below reads through showing, which must hold an ad.
    if (!showing) return;

    const bool rewarded = showing->format == AdUnitFormat::Rewarded;
    const double left = AdMediationService::SecondsLeft();
    if (countdown) countdown->SetText(CountdownText(rewarded, left));
    // With length 5 and 2 seconds left the fill is 1 - 2/5 = 0.6. A length of zero or less shows a
    // full bar instead of dividing by it.
    if (progress)
        progress->SetFillAmount(showing->length > 0 ? static_cast<float>(1.0 - left / showing->length) : 1.0f);
    if (title) title->SetText(rewarded ? "MUD KINGS: BUILD YOUR TRUCK EMPIRE" : "MUD KINGS: RACE FREE TODAY");
    // Closing early forfeits the reward: a real ad says so on its button.
    if (closeLabel) closeLabel->SetText(rewarded && !showing->played ? "SKIP" : "X");
}

std::string AdOverlayView::CountdownText(bool rewarded, double secondsLeft) {
    // Rounds up, so 2.1 seconds reads as 3 and the finished text waits until no time is left.
    // Negative times count as zero.
    const int whole = static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
    if (whole == 0) return rewarded ? "Reward granted" : "Ad finished";
    return (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(whole);
}
