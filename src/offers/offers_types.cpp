/*
 * Ties each offer component class to the string under which the type registry knows it.
 */
#include "offers/offers_types.h"

#include "offers/car_opponent_window.h"
#include "offers/collection_window.h"
#include "offers/gift.h"
#include "offers/inter_bonus_window.h"
#include "offers/keys_collection.h"
#include "offers/level_bonus.h"
#include "offers/play_level_bonus.h"
#include "offers/prize_pictures.h"
#include "offers/try_new_car.h"
#include "offers/try_new_car_saving.h"
#include "platform/scene/field_registry.h"

// The string is a literal of its own: renaming a class leaves its registered name as it was, and
// changing the literal changes the name that lookups have to use. A new offer component needs both
// its include above and a line here.
void RegisterOffersTypes() {
    TypeRegistry::Register<Gift>("Gift");
    TypeRegistry::Register<CollectionWindow>("CollectionWindow");
    TypeRegistry::Register<KeysCollection>("KeysCollection");
    TypeRegistry::Register<PrizePictures>("PrizePictures");
    TypeRegistry::Register<LevelBonus>("LevelBonus");
    TypeRegistry::Register<PlayLevelBonus>("PlayLevelBonus");
    TypeRegistry::Register<InterBonusWindow>("InterBonusWindow");
    TypeRegistry::Register<TryNewCar>("TryNewCar");
    TypeRegistry::Register<TryNewCarSaving>("TryNewCarSaving");
    TypeRegistry::Register<CarOpponentWindow>("CarOpponentWindow");
}
