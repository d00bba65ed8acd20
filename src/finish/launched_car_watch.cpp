#include "finish/launched_car_watch.h"

#include "finish/finish_listener.h"
#include "finish/finish_listener_roulette.h"

// The watch only speaks where the volumes stay silent: it counts rest as they do, and waits longer
// than the roulette does before its prize.
static_assert(LaunchedCarWatch::kRestSqrSpeed == FinishListener::RestSqrSpeed);
static_assert(LaunchedCarWatch::kRestSeconds > FinishListenerRoulette::kPrizeDelay);

void LaunchedCarWatch::Arm(const Car& atLaunch) {
    armed_ = true;
    launchY_ = atLaunch.position.y;
    restSeconds_ = 0;
    overturnedSeconds_ = 0;
}

LaunchedCarWatch::Ending LaunchedCarWatch::Watch(const Car& car, float dt) {
    if (!armed_) return Ending::None;
    restSeconds_ = car.velocity.sqrMagnitude() < kRestSqrSpeed ? restSeconds_ + dt : 0;
    overturnedSeconds_ = car.up.y < kOverturnedUpY ? overturnedSeconds_ + dt : 0;
    Ending ending = Ending::None;
    if (car.position.y < launchY_ - kFallenDepth) ending = Ending::Fallen;
    else if (overturnedSeconds_ >= kOverturnedSeconds) ending = Ending::Overturned;
    else if (restSeconds_ >= kRestSeconds) ending = Ending::AtRest;
    if (ending != Ending::None) armed_ = false;
    return ending;
}
