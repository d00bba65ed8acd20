#include "progression/progression_types.h"

#include "platform/scene/field_registry.h"
#include "progression/collection_window.h"
#include "progression/gift.h"
#include "progression/keys_collection.h"
#include "progression/prize_pictures.h"

void RegisterProgressionTypes() {
    TypeRegistry::Register<Gift>("Gift");
    TypeRegistry::Register<CollectionWindow>("CollectionWindow");
    TypeRegistry::Register<KeysCollection>("KeysCollection");
    TypeRegistry::Register<PrizePictures>("PrizePictures");
}
