#pragma once

// Registers the finish and results components with the scene loader and the driver.
void RegisterFinishTypes();
