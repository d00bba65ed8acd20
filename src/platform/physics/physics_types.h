#pragma once

// Registers every physics component with the field registry, for scenes,
// templates and the driver. Called once by the app at start-up.
void RegisterPhysicsTypes();
