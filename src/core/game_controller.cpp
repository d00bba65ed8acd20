/*
 * Holds the storage of four race flags, clears them together and exposes them by name. They are
 * class-level, so a value set in one race stays until something writes it or the reset runs.
 */
#include "core/game_controller.h"

#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"

bool GameController::victory = false;
bool GameController::usingRouletteInFinish = false;
bool GameController::bonusLevelGame = false;
bool GameController::bonusWithOpponent = false;

namespace {
// Initialised at program start, which hands the reset to Statics before any race code runs.
const bool registered = Statics::Register(&GameController::ResetFlags);
}

void GameController::ResetFlags() {
    victory = false;
    usingRouletteInFinish = false;
    bonusLevelGame = false;
    bonusWithOpponent = false;
}

void GameController::Describe(Fields<GameController>& f) {
    f.Static("victory", &GameController::victory);
    f.Static("usingRouletteInFinish", &GameController::usingRouletteInFinish);
    f.Static("bonusLevelGame", &GameController::bonusLevelGame);
    f.Static("bonusWithOpponent", &GameController::bonusWithOpponent);
}
