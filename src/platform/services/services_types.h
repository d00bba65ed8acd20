#pragma once

// Registers the components of the outside-service stand-ins (the painting package).
void RegisterServicesTypes();
