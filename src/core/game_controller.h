#pragma once

#include "platform/engine/component.h"

template <class T>
class Fields;

// The race flow controller. For now only its class-level race flags, which the
// vehicle, the finish line and the level set-up read and write; they live for
// the whole process and are reset through Statics between runs.
class GameController : public Component {
public:
    static bool victory;
    static bool usingRouletteInFinish;
    static bool bonusLevelGame;
    static bool bonusWithOpponent;

    static void ResetFlags();

    static void Describe(Fields<GameController>& f);
};
