/*
 * Fills one racer's row with a name and a reward, and runs the scaling animation only on the
 * player's row.
 */
#include "vehicle/players_bar.h"

#include "platform/scene/field_registry.h"
#include "platform/ui/text.h"
#include "ui/button_scaler_animation.h"

void PlayersBar::Describe(Fields<PlayersBar>& f) {
    f("nameField", &PlayersBar::nameField);
    f("rewardField", &PlayersBar::rewardField);
    f("buttonScalerAnimation", &PlayersBar::buttonScalerAnimation);
    f.Method("SetParameters", &PlayersBar::SetParameters);
}

void PlayersBar::SetParameters(std::string newName, int newReward, bool isPlayer) {
    if (nameField) nameField->SetText(std::move(newName));
    if (rewardField) rewardField->SetText(std::to_string(newReward));
    // Set in both directions, so a row reused for another racer loses the player's animation.
    if (buttonScalerAnimation) buttonScalerAnimation->SetEnabled(isPlayer);
}
