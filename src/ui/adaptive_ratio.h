#pragma once
// Adapts the interface scaler to the screen's shape when it starts: follow the height on squat
// screens (4:3 and wider), the width on tall ones (about 2.2 and taller), linearly in between.
// A desktop window can change its shape later (resized, or made full screen): it adapts again then.
// Placed by scenes beside a canvas scaler; lives with it.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class CanvasScaler;

class AdaptiveAspectRatio : public Component {
public:
    CanvasScaler* interfaceScaler = nullptr;
    bool useSpecialMatch = false;  // configured, not used
    float match = 0.3f;            // configured, not used
    bool calculateInRuntime = false;  // configured, not used
    float aspectRatio = 0;

    static void Describe(Fields<AdaptiveAspectRatio>& f);

    // clamp((1.333 - height / width) * 1.1534024 + 1, 0, 1) for a screen of this size.
    static float MatchFor(float screenWidth, float screenHeight);
    void AdaptiveCanvas();

    void Start() override;
    void Update() override;

private:
    int adaptedWidth_ = 0, adaptedHeight_ = 0;
};
