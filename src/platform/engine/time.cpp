/*
 * Puts the clock fields back to the values their declarations start with, including the 0.02 s
 * fixed step.
 */
#include "platform/engine/time.h"

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    time = 0;
    unscaledTime = 0;
    fixedTime = 0;
    smoothDeltaTime = 0;
    realtimeSinceStartup = 0;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    inFixedTimeStep = false;
}
