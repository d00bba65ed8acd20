#include "finish/finish_types.h"

#include "finish/currency_counter.h"
#include "platform/scene/field_registry.h"

void RegisterFinishTypes() { TypeRegistry::Register<CurrencyCounter>("CurrencyCounter"); }
