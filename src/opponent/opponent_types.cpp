#include "opponent/opponent_types.h"

#include "platform/scene/field_registry.h"

void RegisterOpponentTypes() {
}
