#include "audio/game_audio_types.h"

#include "platform/scene/field_registry.h"

void RegisterGameAudioTypes() {
}
