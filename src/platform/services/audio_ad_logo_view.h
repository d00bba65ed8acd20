#pragma once

// The audio-ad stand-in's corner logo: a round badge in the unit's colours with a progress ring,
// placed in the unit's corner with its offsets and size while a spot plays. One in the main scene
// (template "ads/AudioAdLogo") on an object that stays active; it mirrors AudioAdService each frame.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Graphic;
class Image;
class RectTransform;

class AudioAdLogoView : public Component {
public:
    RectTransform* logo = nullptr;  // hidden while no spot plays
    Image* background = nullptr;
    Graphic* mark = nullptr;        // the note drawn on the badge
    Image* ring = nullptr;          // a radial fill: how much of the spot has played

    static void Describe(Fields<AudioAdLogoView>& f);

    void Update() override;
};
