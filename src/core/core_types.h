#pragma once

// Registers the game-flow components with the scene loader and the driver.
void RegisterCoreTypes();
