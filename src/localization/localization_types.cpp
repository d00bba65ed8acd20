#include "localization/localization_types.h"

#include "platform/scene/field_registry.h"

void RegisterLocalizationTypes() {
}
