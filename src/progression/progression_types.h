#pragma once

// Registers the progression's rewards and windows with the scene loader and the driver.
void RegisterProgressionTypes();
