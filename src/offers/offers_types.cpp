#include "offers/offers_types.h"

#include "offers/collection_window.h"
#include "offers/gift.h"
#include "offers/keys_collection.h"
#include "offers/prize_pictures.h"
#include "platform/scene/field_registry.h"

void RegisterOffersTypes() {
    TypeRegistry::Register<Gift>("Gift");
    TypeRegistry::Register<CollectionWindow>("CollectionWindow");
    TypeRegistry::Register<KeysCollection>("KeysCollection");
    TypeRegistry::Register<PrizePictures>("PrizePictures");
}
