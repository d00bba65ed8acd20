#pragma once

// Registers the rewards the finish screen and the race open (gifts, collection, bonus levels, car
// offers) with the scene loader and the driver.
void RegisterOffersTypes();
