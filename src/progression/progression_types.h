#pragma once

// Registers the progression rewards' components with the scene loader and the driver.
void RegisterProgressionTypes();
