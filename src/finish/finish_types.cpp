#include "finish/finish_types.h"

#include "finish/currency_counter.h"
#include "finish/finish.h"
#include "finish/finish_breaker.h"
#include "finish/finish_listener.h"
#include "finish/finish_path.h"
#include "finish/finish_save.h"
#include "finish/win.h"
#include "platform/scene/field_registry.h"

void RegisterFinishTypes() {
    TypeRegistry::Register<CurrencyCounter>("CurrencyCounter");
    TypeRegistry::Register<Finish>("Finish");
    TypeRegistry::Register<FinishBreaker>("FinishBreaker");
    TypeRegistry::Register<FinishListener>("FinishListener");
    TypeRegistry::Register<FinishSave>("FinishSave");
    TypeRegistry::Register<FinishPath>("FinishPath");
    TypeRegistry::Register<Win>("Win");
}
