/*
 * Ties the game's audio components to the type names by which they are looked up.
 */
#include "audio/game_audio_types.h"

#include "audio/engine_layer_set.h"
#include "audio/engine_sound.h"
#include "audio/music_system.h"
#include "audio/settings_game.h"
#include "audio/sound_system.h"
#include "audio/vibro_system.h"
#include "platform/scene/field_registry.h"

void RegisterGameAudioTypes() {
    // Each string is the lookup key, so it must match the name used in the data, whatever the
    // class is called.
    TypeRegistry::Register<SettingsGame>("SettingsGame");
    TypeRegistry::Register<SoundSystem>("SoundSystem");
    TypeRegistry::Register<MusicSystem>("MusicSystem");
    TypeRegistry::Register<VibroSystem>("VibroSystem");
    TypeRegistry::Register<EngineSound>("EngineSound");
    TypeRegistry::Register<EngineLayerSet>("EngineLayerSet");
}
