#pragma once

// Registers the localization components with the scene loader and the driver.
void RegisterLocalizationTypes();
