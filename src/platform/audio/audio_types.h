// Registers the audio module's components (AudioSource, AudioListener) with the type registry,
// so scene files and the driver know them by name. Called once by the app at start-up.
#pragma once

void RegisterAudioTypes();
