/*
 * Lays out and colours the audio ad's corner badge from the unit's settings and the spot's
 * progress. Each Update hides the unit's anchor, matches the badge's visibility to whether a spot
 * plays, and then rewrites position, size, colours and ring. Since nothing is cached, new settings
 * show on the next Update. Without a logo the whole Update is skipped; the other three references
 * are optional.
 */
#include "platform/services/audio_ad_logo_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/services/audio_ad_service.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void AudioAdLogoView::Describe(Fields<AudioAdLogoView>& f) {
    f("logo", &AudioAdLogoView::logo);
    f("background", &AudioAdLogoView::background);
    f("mark", &AudioAdLogoView::mark);
    f("ring", &AudioAdLogoView::ring);
}

void AudioAdLogoView::Update() {
    if (!logo) return;
    const auto& s = AudioAdService::Settings();
    // The unit's anchor only marks the spot for whoever lays the screen out; it stays out of sight.
    if (AudioAdService::HasAdUnit() && !s.anchorPath.empty())
        if (GameObject* anchor = World::Current() ? World::Current()->FindPath(s.anchorPath) : nullptr)
            if (anchor->activeSelf()) anchor->SetActive(false);

    const auto progress = AudioAdService::Playing();
    GameObject* badge = logo->gameObject();
    // Runs before the early return below, so the badge is also hidden once the spot ends.
    if (badge->activeSelf() != progress.has_value()) badge->SetActive(progress.has_value());
    if (!progress) return;

    const bool right = s.logoCorner == AudioAdCorner::TopRight || s.logoCorner == AudioAdCorner::BottomRight;
    const bool top = s.logoCorner == AudioAdCorner::TopLeft || s.logoCorner == AudioAdCorner::TopRight;
    // One point serves as both anchors and the pivot, which pins the badge's own corner to the
    // same corner of its parent. TopRight gives (1, 1), BottomLeft (0, 0).
    const Vector2 corner(right ? 1.0f : 0.0f, top ? 1.0f : 0.0f);
    logo->anchorMin = corner;
    logo->anchorMax = corner;
    logo->pivot = corner;
    // The service counts in points of a phone screen; our canvases are about three times finer.
    constexpr float kPointsToCanvas = 3.0f;
    logo->sizeDelta = Vector2(s.logoSize, s.logoSize) * kPointsToCanvas;
    // Offsets are distances inward from the edges, so they turn negative at the right and top.
    // TopRight with offsets of 15 and 15 gives (-45, -45) on the canvas.
    logo->anchoredPosition = Vector2(right ? -s.logoXOffset : s.logoXOffset, top ? -s.logoYOffset : s.logoYOffset) *
                             kPointsToCanvas;
    if (background) background->color = s.logoBackgroundColor;
    if (mark) mark->color = s.logoMainColor;
    if (ring) {
        ring->color = s.progressBarColor;
        ring->SetFillAmount(*progress);
    }
}
