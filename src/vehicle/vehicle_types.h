#pragma once

// Registers the player vehicle's components with the scene loader and the driver.
void RegisterVehicleTypes();
