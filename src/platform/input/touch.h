// A finger on the screen as the game reads it through Input::GetTouch, and the
// phases of pointer events the driver and the window queue. Plain values.
#pragma once

#include "platform/engine/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class PointerPhase { Down, Move, Up };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};
