/*
 * Binds six progression component classes to text names, so that code holding just a name can
 * reach the class.
 */
#include "progression/progression_types.h"

#include "platform/scene/field_registry.h"
#include "progression/car_opponent_window.h"
#include "progression/inter_bonus_window.h"
#include "progression/level_bonus.h"
#include "progression/play_level_bonus.h"
#include "progression/try_new_car.h"
#include "progression/try_new_car_saving.h"

void RegisterProgressionTypes() {
    // The ad mediator's placement table uses LevelBonus, TryNewCar, TryNewCarSaving and
    // CarOpponentWindow as text, so renaming one here means renaming it there.
    TypeRegistry::Register<LevelBonus>("LevelBonus");
    TypeRegistry::Register<PlayLevelBonus>("PlayLevelBonus");
    TypeRegistry::Register<InterBonusWindow>("InterBonusWindow");
    TypeRegistry::Register<TryNewCar>("TryNewCar");
    TypeRegistry::Register<TryNewCarSaving>("TryNewCarSaving");
    TypeRegistry::Register<CarOpponentWindow>("CarOpponentWindow");
}
