/*
 * Binds a text name to each clip and curve field of an engine's sound data, so the fields can be
 * reached by name.
 */
#include "audio/engine_layer_set.h"

#include "platform/audio/audio_clips.h"
#include "platform/scene/field_registry.h"

// The names are separate strings, so renaming a member leaves its text name as it was.
void EngineLayerSet::Describe(Fields<EngineLayerSet>& f) {
    f("idleClip", &EngineLayerSet::idleClip);
    f("lowClip", &EngineLayerSet::lowClip);
    f("medClip", &EngineLayerSet::medClip);
    f("highClip", &EngineLayerSet::highClip);
    f("idleVolCurve", &EngineLayerSet::idleVolCurve);
    f("idlePitchCurve", &EngineLayerSet::idlePitchCurve);
    f("lowVolCurve", &EngineLayerSet::lowVolCurve);
    f("lowPitchCurve", &EngineLayerSet::lowPitchCurve);
    f("medVolCurve", &EngineLayerSet::medVolCurve);
    f("medPitchCurve", &EngineLayerSet::medPitchCurve);
    f("highVolCurve", &EngineLayerSet::highVolCurve);
    f("highPitchCurve", &EngineLayerSet::highPitchCurve);
}
