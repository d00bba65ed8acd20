#pragma once

// Registers the game's analytics, advertising and service start-up components with the scene loader
// and the driver.
void RegisterGameServicesTypes();
