#pragma once
// The reward games' last word: from a launch until the level-complete window is asked for, it
// watches the player's car, and a car that has come to rest, lies overturned or has fallen below
// the run-out without any finish volume asking for the window says the reward game is over. Owned
// by the finish screen, armed at each launch and disarmed by the window's request or the next race.

#include "platform/engine/math.h"

class LaunchedCarWatch {
public:
    // What the finish screen reads of the car each frame.
    struct Car {
        Vector3 position;
        Vector3 velocity;
        Vector3 up;
    };
    enum class Ending { None, AtRest, Overturned, Fallen };

    // At rest as the stop detector counts it, and for longer than the roulette waits at rest
    // before its prize, so that a volume which sees the car stop always speaks first.
    static constexpr float kRestSqrSpeed = 0.5f;
    static constexpr float kRestSeconds = 3;
    // On its side or roof (its up tilted more than about 73 degrees) for this long: longer than a
    // car sliding on its side under the stop detector's brake takes to stop there.
    static constexpr float kOverturnedUpY = 0.3f;
    static constexpr float kOverturnedSeconds = 5;
    // This far below where it was launched: off the run-out's edge or into the roulette's pit.
    static constexpr float kFallenDepth = 3;

    void Arm(const Car& atLaunch);
    void Disarm() { armed_ = false; }
    bool Armed() const { return armed_; }
    // One frame of dt seconds; the first ending found disarms the watch and is returned once.
    Ending Watch(const Car& car, float dt);

private:
    bool armed_ = false;
    float launchY_ = 0;
    float restSeconds_ = 0;
    float overturnedSeconds_ = 0;
};
