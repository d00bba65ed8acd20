/*
 * Builds the label from a word and a number and writes it to levelCounter. Start swaps in the
 * localized word before the first draw, so the configured one is not drawn first. Later redraws
 * come from UpdateLevelNumber or, with automaticUpdateCounter on, from Update.
 */
#include "ui/level_in_game.h"

#include "core/global_variables.h"
#include "localization/system_localization.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/ui/text.h"

void LevelInGame::Describe(Fields<LevelInGame>& f) {
    f("postscript", &LevelInGame::postscript);
    f("beforeOrAfter", &LevelInGame::beforeOrAfter);
    f("levelCounter", &LevelInGame::levelCounter);
    f("automaticUpdateCounter", &LevelInGame::automaticUpdateCounter);
    f("addFewLevels", &LevelInGame::addFewLevels);
    f("addCountLevel", &LevelInGame::addCountLevel);
    f("currentLevelNumber", &LevelInGame::currentLevelNumber);
    f("newLevelNumber", &LevelInGame::newLevelNumber);
    f.Method("UpdateLevelNumber", &LevelInGame::UpdateLevelNumber);
    f.Method("FillLevelCounter", &LevelInGame::FillLevelCounter);
    f.Method("SetBonus", &LevelInGame::SetBonus);
}

void LevelInGame::Start() {
    postscript = LocalizedLevelWord();
    UpdateLevelNumber();
}

void LevelInGame::Update() {
    if (!automaticUpdateCounter) return;
    newLevelNumber = GlobalVariables::levelOfGame;
    // Redrawing only on a rise avoids rebuilding the text each frame. A lower level is not picked
    // up here and needs UpdateLevelNumber.
    if (newLevelNumber > currentLevelNumber) {
        currentLevelNumber = newLevelNumber;
        FillLevelCounter();
    }
}

void LevelInGame::UpdateLevelNumber() {
    // Setting both numbers together means the next automatic check sees no rise and does not
    // redraw the same level.
    currentLevelNumber = newLevelNumber = GlobalVariables::levelOfGame;
    FillLevelCounter();
}

void LevelInGame::FillLevelCounter() {
    // The offset affects only the printed number: level 7 with addCountLevel 10 prints 17, while
    // currentLevelNumber stays 7.
    const int32_t n = currentLevelNumber + (addFewLevels ? addCountLevel : 0);
    const std::string number = std::to_string(n);
    if (levelCounter) levelCounter->SetText(beforeOrAfter ? postscript + " " + number : number + " " + postscript);
}

void LevelInGame::SetBonus() {
    // currentLevelNumber is kept, so FillLevelCounter can bring the number back. With automatic
    // updating on, a rise in level also replaces the empty text.
    if (levelCounter) levelCounter->SetText("");
}

std::string LevelInGame::LocalizedLevelWord() const {
    // A counter in a scene without the table keeps its configured word.
    World* world = World::Current();
    if (auto* table = world ? world->FindObjectOfType<SystemLocalization>() : nullptr) return table->GetKeyLevel();
    return postscript;
}
