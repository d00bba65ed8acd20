/*
 * Ties each finish component class to the string name by which the type registry finds it. The
 * names are a contract with code that looks types up by text, such as FinishScreenLink, so a
 * changed name breaks those lookups without a compile error.
 */
#include "finish/finish_types.h"

#include "finish/currency_counter.h"
#include "finish/end_multiplier_material_changer.h"
#include "finish/finish.h"
#include "finish/finish_breaker.h"
#include "finish/finish_listener.h"
#include "finish/finish_listener_roulette.h"
#include "finish/finish_path.h"
#include "finish/finish_save.h"
#include "finish/finish_ui.h"
#include "finish/muliplier_touch.h"
#include "finish/multiplier_reward_point.h"
#include "finish/multiplier_reward_point_multy.h"
#include "finish/roulette_get_prize.h"
#include "finish/touch_to_go.h"
#include "finish/win.h"
#include "platform/scene/field_registry.h"

// Has to run before the first lookup by name; until then FinishScreenLink finds no "FinishUI". A
// new finish component needs its include above and its line here, with the name spelled exactly as
// its users spell it.
void RegisterFinishTypes() {
    TypeRegistry::Register<CurrencyCounter>("CurrencyCounter");
    TypeRegistry::Register<Finish>("Finish");
    TypeRegistry::Register<FinishBreaker>("FinishBreaker");
    TypeRegistry::Register<FinishListener>("FinishListener");
    TypeRegistry::Register<FinishSave>("FinishSave");
    TypeRegistry::Register<FinishPath>("FinishPath");
    TypeRegistry::Register<Win>("Win");
    TypeRegistry::Register<FinishUI>("FinishUI");
    TypeRegistry::Register<MuliplierTouch>("MuliplierTouch");
    TypeRegistry::Register<TouchToGo>("TouchToGo");
    TypeRegistry::Register<MultiplierRewardPoint>("MultiplierRewardPoint");
    TypeRegistry::Register<MultiplierRewardPointMulty>("MultiplierRewardPointMulty");
    TypeRegistry::Register<FinishListenerRoulette>("FinishListenerRoulette");
    TypeRegistry::Register<RouletteGetPrize>("RouletteGetPrize");
    TypeRegistry::Register<EndMultiplierMaterialChanger>("EndMultiplierMaterialChanger");
}
