#pragma once

// Registers the camera rig, its level triggers and the auxiliary camera components
// with the scene loader and the driver.
void RegisterCameraTypes();
