#pragma once
// The level number text of the menus ("Level 7"), following `levelOfGame`. Lives on its text's
// object in the main and race menus for the whole run; the race controller redraws it after a bonus
// race and empties it for a bonus level.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"

template <class T>
class Fields;
class Text;

class LevelInGame : public Component {
public:
    std::string postscript = "Level";  // the localized word for "level" once started
    bool beforeOrAfter = true;          // the word stands before the number
    Text* levelCounter = nullptr;
    bool automaticUpdateCounter = false;
    bool addFewLevels = false;
    int32_t addCountLevel = 10;
    int32_t currentLevelNumber = 0;
    int32_t newLevelNumber = 0;

    static void Describe(Fields<LevelInGame>& f);

    void Start() override;
    void Update() override;

    // Takes `levelOfGame` and redraws.
    void UpdateLevelNumber();
    // Redraws the text for `currentLevelNumber`.
    void FillLevelCounter();
    // Empties the text: a bonus level has no number.
    void SetBonus();

private:
    // The word for "level" in the device language, from the localization table; the configured word
    // where the scene has no table.
    std::string LocalizedLevelWord() const;
};
