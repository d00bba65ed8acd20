#pragma once

// Registers the components of the outside-service stand-ins (the painting package, the ad overlay,
// the audio-ad logo, the in-game billboards).
void RegisterServicesTypes();
