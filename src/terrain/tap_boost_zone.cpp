/*
 * Shows and runs the tapper game while at least one player collider is inside, and turns each
 * completed boost into a push on the car. The trigger methods count colliders, Update restarts the
 * game after a boost, and the signal connected in Start leads to PayBoost.
 */
#include "terrain/tap_boost_zone.h"

#include "platform/physics/collider.h"
#include "platform/ui/canvas_group.h"
#include "vehicle/player_controller.h"
#include "vehicle/tapper.h"

void TapBoostZone::Describe(Fields<TapBoostZone>& f) {
    f("tapper", &TapBoostZone::tapper);
    f("gameGroup", &TapBoostZone::gameGroup);
    f("pulsePower", &TapBoostZone::pulsePower);
    f("carColliders", &TapBoostZone::carColliders);
    f("boostsPaid", &TapBoostZone::boostsPaid);
}

void TapBoostZone::Start() {
    if (tapper) boostCompleted_ = tapper->boostCompleted.Connect([this] { PayBoost(); });
    Show(false);
}

void TapBoostZone::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    // A car may have several colliders: the count going from 0 to 1 starts the game, and a second
    // one only raises it to 2.
    if (++carColliders > 1) return;
    Show(true);
    if (tapper) tapper->StartGame();
}

void TapBoostZone::OnTriggerExit(Collider* other) {
    // The zero check keeps an exit without a counted entry from driving the count negative.
    if (!other || !other->CompareTag("Player") || carColliders == 0) return;
    if (--carColliders > 0) return;
    Show(false);
    if (tapper) tapper->StopGame();
}

void TapBoostZone::Update() {
    // A completed boost stops the game while the counter drains; inside the zone it plays on.
    if (carColliders > 0 && tapper && !tapper->startGame && !tapper->boostTime) tapper->StartGame();
}

void TapBoostZone::Show(bool shown) {
    if (!gameGroup) return;
    gameGroup->alpha = shown ? 1 : 0;
    gameGroup->blocksRaycasts = false;  // taps reach the throttle beneath as well
}

void TapBoostZone::PayBoost() {
    // Counted even when there is no controller to push.
    ++boostsPaid;
    if (tapper && tapper->playerController) tapper->playerController->Pulse(pulsePower);
}
