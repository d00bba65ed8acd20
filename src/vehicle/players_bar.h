#pragma once
// One row of a standings list: a racer's name and reward, the player's own row pulsing. Sits on the
// row's object of a results or standings screen for as long as that screen lives; the screen fills
// each row.

#include <string>

#include "platform/engine/component.h"

template <class T>
class Fields;
class ButtonScalerAnimation;
class Text;

class PlayersBar : public Component {
public:
    Text* nameField = nullptr;
    Text* rewardField = nullptr;
    ButtonScalerAnimation* buttonScalerAnimation = nullptr;

    static void Describe(Fields<PlayersBar>& f);

    void SetParameters(std::string newName, int newReward, bool isPlayer);
};
