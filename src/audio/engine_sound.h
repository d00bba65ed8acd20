#pragma once
// One vehicle's layered engine sound: looping idle, low, middle and high layers whose volumes and
// pitches follow curves over the engine's power, so they cross-fade as the engine revs. Sits on a
// vehicle rig's root, its layers on the rig's child from templates/audio/EngineLayers; the throttle,
// the opponent and the finish games write its power every frame. Lives with its vehicle.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/curve.h"

template <class T>
class Fields;
class AudioSource;
class EngineLayerSet;

class EngineSound : public Component {
public:
    // The level while the advertisement volume is applied.
    static constexpr float kAdsVolume = 0.4f;

    float systemVolume = 1;
    float masterVolume = 1;
    float masterPitch = 1;
    AudioSource* engineIdle = nullptr;
    AudioSource* lowOff = nullptr;
    AudioSource* lowOn = nullptr;
    AudioSource* medOff = nullptr;
    AudioSource* medOn = nullptr;
    AudioSource* highOff = nullptr;
    AudioSource* highOn = nullptr;
    float power = 0;
    // The clips are carried by the layers' sources; these fields are kept but not driven.
    std::shared_ptr<AudioClip> idleClip;
    Curve idleVolCurve;
    Curve idlePitchCurve;
    std::shared_ptr<AudioClip> lowOffClip;
    std::shared_ptr<AudioClip> lowOnClip;
    Curve lowVolCurve;
    Curve lowPitchCurve;
    std::shared_ptr<AudioClip> medOffClip;
    std::shared_ptr<AudioClip> medOnClip;
    Curve medVolCurve;
    Curve medPitchCurve;
    std::shared_ptr<AudioClip> highOffClip;
    std::shared_ptr<AudioClip> highOnClip;
    Curve highVolCurve;
    Curve highPitchCurve;
    float gasPedalValue = 1;
    float saveSystemVolume = 0;

    static void Describe(Fields<EngineSound>& f);

    // Applies the sound switch: full level with sound on, silent with it off.
    void SetOnOff();
    // Muting keeps the level aside and applies the advertisement level; unmuting restores it.
    void SetAdsVolume(bool mute);
    // Hands the current power, levels and pitch to the driven layers (idle, lowOn, medOn, highOn).
    void ApplyLayers();
    // Takes an engine's sound: its layers' curves, and its clips on the driven layers' sources
    // (a source that was playing goes on with the new clip).
    void UseLayerSet(const EngineLayerSet& set);

    void Start() override;
    void LateUpdate() override;
};
