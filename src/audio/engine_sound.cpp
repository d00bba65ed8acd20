/*
 * Turns an engine's power into the volume and pitch of its looping layers. Other code writes the
 * power, the throttle value and the levels as plain fields, and the last step of the frame pushes
 * them to the sources. Equipping an engine replaces the curves and clips, then pushes at once. The
 * sound switch and the advertisement level both act through systemVolume, which scales every
 * driven layer.
 */
#include "audio/engine_sound.h"

#include "audio/engine_layer_set.h"
#include "audio/settings_game.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/field_registry.h"

void EngineSound::Describe(Fields<EngineSound>& f) {
    f("systemVolume", &EngineSound::systemVolume);
    f("masterVolume", &EngineSound::masterVolume);
    f("masterPitch", &EngineSound::masterPitch);
    f("engineIdle", &EngineSound::engineIdle);
    f("lowOff", &EngineSound::lowOff);
    f("lowOn", &EngineSound::lowOn);
    f("medOff", &EngineSound::medOff);
    f("medOn", &EngineSound::medOn);
    f("highOff", &EngineSound::highOff);
    f("highOn", &EngineSound::highOn);
    f("power", &EngineSound::power);
    f("idleClip", &EngineSound::idleClip);
    f("idleVolCurve", &EngineSound::idleVolCurve);
    f("idlePitchCurve", &EngineSound::idlePitchCurve);
    f("lowOffClip", &EngineSound::lowOffClip);
    f("lowOnClip", &EngineSound::lowOnClip);
    f("lowVolCurve", &EngineSound::lowVolCurve);
    f("lowPitchCurve", &EngineSound::lowPitchCurve);
    f("medOffClip", &EngineSound::medOffClip);
    f("medOnClip", &EngineSound::medOnClip);
    f("medVolCurve", &EngineSound::medVolCurve);
    f("medPitchCurve", &EngineSound::medPitchCurve);
    f("highOffClip", &EngineSound::highOffClip);
    f("highOnClip", &EngineSound::highOnClip);
    f("highVolCurve", &EngineSound::highVolCurve);
    f("highPitchCurve", &EngineSound::highPitchCurve);
    f("gasPedalValue", &EngineSound::gasPedalValue);
    f("saveSystemVolume", &EngineSound::saveSystemVolume);
    f.Method("SetOnOff", &EngineSound::SetOnOff);
    f.Method("SetAdsVolume", &EngineSound::SetAdsVolume);
}

void EngineSound::SetOnOff() { systemVolume = SettingsGame::isSound ? 1.0f : 0.0f; }

// One level is kept aside, so mute and unmute must alternate: from 1, muting stores 1 and sets
// 0.4, and unmuting brings back 1. Unmuting also overwrites any level set in between.
void EngineSound::SetAdsVolume(bool mute) {
    if (mute) {
        saveSystemVolume = systemVolume;
        systemVolume = kAdsVolume;
    } else {
        systemVolume = saveSystemVolume;
    }
}

void EngineSound::ApplyLayers() {
    if (engineIdle) {
        // Idle leaves out gasPedalValue, so it stays audible with the throttle released.
        engineIdle->volume = systemVolume * (idleVolCurve.Evaluate(power) * masterVolume);
        engineIdle->pitch = idlePitchCurve.Evaluate(power) * masterPitch;
    }
    struct Driven {
        AudioSource* source;
        const Curve& volume;
        const Curve& pitch;
    };
    const Driven driven[] = {
        {lowOn, lowVolCurve, lowPitchCurve}, {medOn, medVolCurve, medPitchCurve}, {highOn, highVolCurve, highPitchCurve}};
    for (const Driven& layer : driven) {
        // A rig may lack a layer; the others still get their levels.
        if (!layer.source) continue;
        // With systemVolume 1, gasPedalValue 0.5, a curve value of 0.8 and masterVolume 1, the
        // layer plays at 0.4.
        layer.source->volume = systemVolume * (gasPedalValue * (layer.volume.Evaluate(power) * masterVolume));
        layer.source->pitch = layer.pitch.Evaluate(power) * masterPitch;
    }
}

void EngineSound::UseLayerSet(const EngineLayerSet& set) {
    idleVolCurve = set.idleVolCurve;
    idlePitchCurve = set.idlePitchCurve;
    lowVolCurve = set.lowVolCurve;
    lowPitchCurve = set.lowPitchCurve;
    medVolCurve = set.medVolCurve;
    medPitchCurve = set.medPitchCurve;
    highVolCurve = set.highVolCurve;
    highPitchCurve = set.highPitchCurve;
    struct Layer {
        AudioSource* source;
        const std::shared_ptr<AudioClip>& clip;
    };
    const Layer layers[] = {{engineIdle, set.idleClip}, {lowOn, set.lowClip}, {medOn, set.medClip}, {highOn, set.highClip}};
    for (const Layer& layer : layers) {
        // A layer already on this clip is left alone, so its loop runs on without a restart. A set
        // with no clip for a layer keeps the old clip, though the curves above have already
        // changed.
        if (!layer.source || !layer.clip || layer.source->clip == layer.clip) continue;
        // Read before the swap, so that a stopped layer stays stopped.
        const bool playing = layer.source->isPlaying();
        layer.source->clip = layer.clip;
        if (playing) layer.source->Play();
    }
    // Sets levels from the new curves now instead of at the frame's end.
    ApplyLayers();
}

// The settings window applies the stored switch when it starts; doing it here too means a
// stored "sound off" silences the engines from the first frame even without that window.
void EngineSound::Start() { SetOnOff(); }

// After the frame's updates and routines have written the power, and before the layers' sources
// (its children, created after it) hand their levels to the mixer.
void EngineSound::LateUpdate() { ApplyLayers(); }
