// Turns the window's SDL events into queued input (mouse, fingers, keys, game
// controllers) and drives pad rumble. Used only by the Window, which owns the SDL
// video and controller subsystems; Open when the window opens, Close before it closes.
#pragma once

union SDL_Event;

class SdlInputBridge {
public:
    // Opens the pads already plugged in and installs Input's rumble handler.
    static void Open();
    static void Close();
    // Window points are scaled to drawable pixels; true when the event was input.
    static bool Handle(const SDL_Event& event, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
};
