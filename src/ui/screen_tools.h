#pragma once
// Screen measures in interface units for a layout drawn at the reference height of 2688 units.
// Stateless; called by the garage strip.

class ScreenTools {
public:
    static constexpr int kReferenceHeight = 2688;

    // 2688 / (height / width) truncated: the screen's width in interface units. 0 for a screen with
    // no height.
    static int GetScreenDotsWidth();
    static int GetScreenDotsWidth(int screenWidth, int screenHeight);
};
