/*
 * Turns a category and product index into an unlocked, selected and stored garage item. Each valid
 * category first opens the product in the shop, then writes the selection twice: to
 * GlobalVariables for the running game and to SettingsStore under matching keys. The car in the
 * world is dressed last, once the selection is in place.
 */
#include "progression/prize_room_grant.h"

#include "core/global_variables.h"
#include "garage/setting_shop_customize.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
#include "vehicle/player_skin.h"

void PrizeRoomGrant::UnlockAndEquip(int category, int product) {
    switch (category) {
        case 0:
            SettingShopCustomize::OpenedC0ProductGroup3(product);
            GlobalVariables::currentSkinCar = product;
            // Product and group form a pair: the index counts within one group, so both must
            // change together, here and in the store.
            GlobalVariables::currentSkinGroupCar = kPrizeRoomGroup;
            SettingsStore::SetInt("CurrentSkinCar", product);
            SettingsStore::SetInt("CurrentSkinGroupCar", kPrizeRoomGroup);
            break;
        case 1:
            SettingShopCustomize::OpenedC1ProductGroup3(product);
            GlobalVariables::currentSkinEngine = product;
            GlobalVariables::currentSkinGroupEngine = kPrizeRoomGroup;
            SettingsStore::SetInt("CurrentSkinEngine", product);
            SettingsStore::SetInt("CurrentSkinGroupEngine", kPrizeRoomGroup);
            break;
        case 2:
            SettingShopCustomize::OpenedC2ProductGroup3(product);
            GlobalVariables::currentSkinWheels = product;
            GlobalVariables::currentSkinGroupWheels = kPrizeRoomGroup;
            SettingsStore::SetInt("CurrentSkinWheels", product);
            SettingsStore::SetInt("CurrentSkinGroupWheels", kPrizeRoomGroup);
            break;
        default:
            // An unknown category leaves before anything is unlocked, selected or stored.
            Log::Error("PrizeRoomGrant-UnlockAndEquip-category is not 0, 1 or 2");
            return;
    }
    // The car in the menu shows what was just equipped (an engine has no look of its own).
    World* world = World::Current();
    PlayerSkin* skin = world ? world->FindObjectOfType<PlayerSkin>() : nullptr;
    // Without a world or a skinned car in it the grant still stands, since the selection is
    // already stored.
    if (!skin) return;
    if (category == 0) skin->SetBodySkin();
    if (category == 2) skin->SetWheelsSkin();
}
