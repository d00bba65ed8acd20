#pragma once
// Registers every component type of the game with the field registry: the game binary before it
// starts, and tests that must know every type the game can hold (the driver's fuzz run).

void RegisterGameTypes();
