#pragma once

// Registers the sound, music and vibration components with the scene loader and the driver.
void RegisterGameAudioTypes();
