#include "progression/progression_types.h"

#include "platform/scene/field_registry.h"
#include "progression/daily_secret.h"
#include "progression/hongqi_event.h"
#include "progression/offline_reward_system.h"
#include "progression/offline_reward_window.h"
#include "progression/save_cow_girl.h"

void RegisterProgressionTypes() {
    TypeRegistry::Register<OfflineRewardSystem>("OfflineRewardSystem");
    TypeRegistry::Register<OfflineRewardWindow>("OfflineRewardWindow");
    TypeRegistry::Register<DailySecret>("DailySecret");
    TypeRegistry::Register<HongqiEvent>("HongqiEvent");
    TypeRegistry::Register<SaveCowGirl>("SaveCowGirl");
}
