/*
 * Shows a zero-based race place as one of four prepared rich-text ordinals, or blanks the text.
 */
#include "vehicle/player_position_in_race.h"

#include <string>

#include "platform/scene/field_registry.h"
#include "platform/ui/text.h"

void PlayerPositionInRace::Describe(Fields<PlayerPositionInRace>& f) {
    f("placeText", &PlayerPositionInRace::placeText);
    f.Method("SetPlace", &PlayerPositionInRace::SetPlace);
    f.Method("Clean", &PlayerPositionInRace::Clean);
}

void PlayerPositionInRace::SetPlace(int number) {
    // Place 0 shows 1st and place 3 shows 4th. The size is cast to int to keep the comparison
    // signed.
    if (!placeText || number < 0 || number >= static_cast<int>(kPlaceTexts.size())) return;
    placeText->SetText(std::string(kPlaceTexts[number]));
}

void PlayerPositionInRace::Clean() {
    if (placeText) placeText->SetText("");
}
