/*
 * Ties the opponent's component classes to the string names by which scenes refer to them.
 */
#include "opponent/opponent_types.h"

#include "opponent/bot_ai.h"
#include "opponent/bot_controller.h"
#include "opponent/bot_skin.h"
#include "opponent/name_generator.h"
#include "platform/scene/field_registry.h"

// Has to run before a scene naming these types is loaded.
void RegisterOpponentTypes() {
    TypeRegistry::Register<BotController>("BotController");
    TypeRegistry::Register<BotAI>("BotAI");
    TypeRegistry::Register<BotSkin>("BotSkin");
    TypeRegistry::Register<NameGenerator>("NameGenerator");
}
