#pragma once

// Registers the opponent components with the scene loader and the driver.
void RegisterOpponentTypes();
