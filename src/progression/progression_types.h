#pragma once

// Registers the progression windows (bonus levels, car offers) with the scene loader and the driver.
void RegisterProgressionTypes();
