#pragma once
// The sound of one engine: the clip and the volume and pitch curves over power of each of the four
// driven layers (idle, low, middle, high). Data only, one per engine in its template
// (audio/EngineSet1 ..); the player's engine sound takes a copy when that engine is equipped.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/curve.h"

template <class T>
class Fields;

class EngineLayerSet : public Component {
public:
    std::shared_ptr<AudioClip> idleClip;
    std::shared_ptr<AudioClip> lowClip;
    std::shared_ptr<AudioClip> medClip;
    std::shared_ptr<AudioClip> highClip;
    Curve idleVolCurve;
    Curve idlePitchCurve;
    Curve lowVolCurve;
    Curve lowPitchCurve;
    Curve medVolCurve;
    Curve medPitchCurve;
    Curve highVolCurve;
    Curve highPitchCurve;

    static void Describe(Fields<EngineLayerSet>& f);
};
