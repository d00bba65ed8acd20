#pragma once

// Registers the terrain and track components with the scene loader and the driver.
void RegisterTerrainTypes();
