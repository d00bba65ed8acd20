#pragma once
// Registers the interface components (and their enumerations' names) with the field registry, so
// scenes, templates and the driver know them by name. Called once by the app at start-up.

void RegisterUiTypes();
