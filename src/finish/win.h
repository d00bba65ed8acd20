#pragma once
// The winner display of a level: shows the winner, plays its animation and hides the crown, when the
// scene's animation or control event calls WinWin. Placed in level scenes; lives with the level.

#include "platform/engine/component.h"
#include "platform/scene/field_registry.h"

class Animation;

class Win : public Component {
public:
    GameObject* playerWinner = nullptr;
    Animation* animationWinner = nullptr;
    GameObject* crown = nullptr;

    static void Describe(Fields<Win>& f);

    void WinWin();
};
