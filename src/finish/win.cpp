/*
 * Switches a level's scene objects to their winner state in one call, skipping whichever
 * references are not set.
 */
#include "finish/win.h"

#include "platform/engine/game_object.h"
#include "platform/ui/animation.h"

void Win::Describe(Fields<Win>& f) {
    f("playerWinner", &Win::playerWinner);
    f("animationWinner", &Win::animationWinner);
    f("crown", &Win::crown);
    f.Method("WinWin", &Win::WinWin);
}

void Win::WinWin() {
    if (playerWinner) playerWinner->SetActive(true);
    if (animationWinner) animationWinner->PlayDefault();
    if (crown) crown->SetActive(false);
}
