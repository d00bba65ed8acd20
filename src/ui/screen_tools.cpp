#include "ui/screen_tools.h"

#include <cstdint>

#include "platform/engine/screen.h"

int ScreenTools::GetScreenDotsWidth() { return GetScreenDotsWidth(Screen::width, Screen::height); }

int ScreenTools::GetScreenDotsWidth(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 0;
    // In whole numbers, so a quotient that is exact (1536 x 2048 gives 2016) can never come out a
    // rounding error short and truncate one unit low.
    return static_cast<int>(int64_t{kReferenceHeight} * screenWidth / screenHeight);
}
