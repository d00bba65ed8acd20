/*
 * Sets the canvas scaler's width-or-height match from the screen's height-to-width ratio. Start
 * does it once, and Update repeats it when the screen size differs from the one last adapted to.
 */
#include "ui/adaptive_ratio.h"

#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/screen.h"
#include "platform/ui/canvas_scaler.h"

void AdaptiveAspectRatio::Describe(Fields<AdaptiveAspectRatio>& f) {
    f("interfaceScaler", &AdaptiveAspectRatio::interfaceScaler);
    f("useSpecialMatch", &AdaptiveAspectRatio::useSpecialMatch);
    f("match", &AdaptiveAspectRatio::match);
    f("calculateInRuntime", &AdaptiveAspectRatio::calculateInRuntime);
    f("aspectRatio", &AdaptiveAspectRatio::aspectRatio);
}

void AdaptiveAspectRatio::Start() { AdaptiveCanvas(); }

void AdaptiveAspectRatio::Update() {
    // The null check comes first so that a missing scaler is not logged again on later frames.
    if (interfaceScaler && (Screen::width != adaptedWidth_ || Screen::height != adaptedHeight_)) AdaptiveCanvas();
}

float AdaptiveAspectRatio::MatchFor(float screenWidth, float screenHeight) {
    if (screenWidth <= 0) return 0;
    float ratio = screenHeight / screenWidth;
    // The clamp gives the two flat ends. 1920 x 1080 has ratio 0.5625 and comes to about 1.89, cut
    // to 1; 1080 x 1920 has ratio 1.78 and gives about 0.49.
    return Mathf::Clamp01((1.333f - ratio) * 1.1534024f + 1);
}

void AdaptiveAspectRatio::AdaptiveCanvas() {
    float w = static_cast<float>(Screen::width);
    float h = static_cast<float>(Screen::height);
    aspectRatio = w > 0 ? h / w : 0;
    adaptedWidth_ = Screen::width;
    adaptedHeight_ = Screen::height;
    if (!interfaceScaler) {
        Log::Error("AdaptiveAspectRatio-AdaptiveCanvas-interfaceScaler is null");
        return;
    }
    interfaceScaler->matchWidthOrHeight = MatchFor(w, h);
}
