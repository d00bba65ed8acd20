#pragma once

// Registers the interface shell's components (windows, animators, menu buttons, screen utilities)
// with the scene loader and the driver. Not RegisterUiTypes: the platform's widgets own that name.
void RegisterGameUiTypes();
