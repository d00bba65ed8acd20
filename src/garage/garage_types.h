#pragma once

// Registers the garage's components with the scene loader and the driver.
void RegisterGarageTypes();
