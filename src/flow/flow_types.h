#pragma once

// Registers the race flow, the scene loaders and the main menu's buttons with the scene loader and
// the driver.
void RegisterFlowTypes();
