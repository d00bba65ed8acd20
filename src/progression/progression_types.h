#pragma once

// Registers the progression windows' component types with the field registry.
void RegisterProgressionTypes();
