/*
 * Puts the shared volume and pause back to full sound, running; the mixer registers this as their
 * reset.
 */
#include "platform/audio/audio_listener.h"

void AudioListener::Reset() {
    volume = 1.0f;
    pause = false;
}
