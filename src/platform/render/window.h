// The game window: an SDL2 window with an OpenGL 3.3 core context (through
// libepoxy), HiDPI aware, F11 for full screen, frame pacing, and the event pump
// that forwards input to the InputSystem and keeps Screen up to date. Created by
// the app for windowed runs only (never with --headless); owns SDL video and the
// GL context until destroyed. Nothing in render touches SDL or GL without one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

class Window {
public:
    // Whether a window would be seen: DISPLAY or WAYLAND_DISPLAY names a display that answers
    // (or SDL_VIDEODRIVER picks a driver by name).
    static bool HasDisplay();
    // Null with error when SDL or the GL 3.3 context cannot be had (no display).
    static std::unique_ptr<Window> Open(int width, int height, bool resizable, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event; false once the window is closed or quit is asked.
    bool PumpEvents();
    // True when focus was lost during the last PumpEvents (commit the store).
    bool focusLost() const { return focusLost_; }
    void Present();
    // Sleeps so frames start 1/targetFrameRate apart (60 when not positive).
    void Pace(int targetFrameRate);

    void SetFullScreen(bool on);
    bool fullScreen() const;
    void SetTitle(const std::string& title);

    // Window points and drawable pixels (they differ on HiDPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return pixelWidth_; }
    int drawableHeight() const { return pixelHeight_; }
    // The GL version the context reports, e.g. "4.5 (Core Profile) Mesa 22.3.6".
    const std::string& glVersion() const { return glVersion_; }

private:
    Window() = default;
    // Reads the sizes and dpi back from SDL into this and Screen.
    void UpdateScreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    bool focusLost_ = false;
    bool closed_ = false;
    uint64_t nextFrame_ = 0;  // performance-counter ticks
    std::string glVersion_;
};
