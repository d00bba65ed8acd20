// Registers the render components (Camera, MeshRenderer, Light, ParticleSystem)
// with the field registry so scene files and the driver know them by name.
// Called once by the app at start-up, and by tests that load scenes.
#pragma once

void RegisterRenderTypes();
