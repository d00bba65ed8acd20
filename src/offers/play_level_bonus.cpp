/*
 * Starts the level when its object is touched, then deactivates that object so it takes no second
 * touch.
 */
#include "offers/play_level_bonus.h"

#include "core/global_variables.h"
#include "platform/engine/game_object.h"
#include "platform/scene/field_registry.h"

void PlayLevelBonus::Describe(Fields<PlayLevelBonus>&) {}

void PlayLevelBonus::OnPointerDown(const PointerEventData&) {
    GlobalVariables::StartLevel();
    gameObject()->SetActive(false);
}
