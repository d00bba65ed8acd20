#pragma once

#include "platform/engine/math.h"

// The screen the game is drawn on, in pixels with the origin at the bottom left.
// The app layer sets these from the window (or --size when headless).

class Screen {
public:
    static inline int width = 540;
    static inline int height = 1170;
    static inline float dpi = 160;     // never 0: the app falls back to 160 when the system reports none
    static inline Rect safeArea{0, 0, 540, 1170};
    static inline bool fullScreen = false;

    static void SetSize(int w, int h) {
        width = w;
        height = h;
        safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};
