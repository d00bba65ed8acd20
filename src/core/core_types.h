#pragma once

// Registers the progress record's and the remote tuning's components with the scene loader and the driver.
void RegisterCoreTypes();
