#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input_bridge.h"

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
constexpr float kFallbackDpi = 160;
}  // namespace

namespace {
bool gGlDriverLoaded = false;
}  // namespace

// Sanitizer builds: Mesa's GL driver keeps allocations until it is unloaded at
// exit, where their stacks lose their frames and cannot be suppressed by name;
// once a window has been opened the leak check at exit is skipped.
extern "C" int __lsan_is_turned_off() { return gGlDriverLoaded ? 1 : 0; }

bool Window::HasDisplay() {
    // A driver asked for by name is taken at its word (the offscreen one draws a hidden window).
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    // A display that does not answer makes SDL fall back to a window nobody sees.
    gGlDriverLoaded = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* current = SDL_GetCurrentVideoDriver();
    std::string driver = current ? current : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver != "offscreen" && driver != "dummy";
}

std::unique_ptr<Window> Window::Open(int width, int height, bool resizable, std::string& error) {
    gGlDriverLoaded = true;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    w->window_ = SDL_CreateWindow("Mudline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(kSubsystems);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    // Pace() keeps the frame rate; vsync would fight it on some drivers.
    SDL_GL_SetSwapInterval(0);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glVersion_ = version ? version : "?";
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info("render: OpenGL " + w->glVersion_ + " on " + (renderer ? renderer : "?"));
    SdlInputBridge::Open();
    w->UpdateScreen();
    return w;
}

Window::~Window() {
    if (window_) SdlInputBridge::Close();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

void Window::UpdateScreen() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    Screen::SetSize(pixelWidth_, pixelHeight_);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) ddpi = kFallbackDpi;
    Screen::dpi = ddpi;
    Screen::fullScreen = fullScreen();
}

bool Window::PumpEvents() {
    focusLost_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focusLost_ = true;
                    Application::isFocused = false;
                    // Keys and fingers held while focus leaves would never see their release.
                    InputSystem::QueueReleaseAll();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Application::isFocused = true;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
                           e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    UpdateScreen();
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) SetFullScreen(!fullScreen());
                SdlInputBridge::Handle(e, width_, height_, pixelWidth_, pixelHeight_);
                break;
            default: SdlInputBridge::Handle(e, width_, height_, pixelWidth_, pixelHeight_); break;
        }
    }
    return !closed_;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::Pace(int targetFrameRate) {
    if (targetFrameRate <= 0) targetFrameRate = 60;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t frame = frequency / static_cast<uint64_t>(targetFrameRate);
    uint64_t now = SDL_GetPerformanceCounter();
    // Late by more than a frame (a load, a breakpoint): start counting afresh.
    if (nextFrame_ == 0 || now > nextFrame_ + frame) nextFrame_ = now;
    while (now < nextFrame_) {
        uint64_t ms = (nextFrame_ - now) * 1000 / frequency;
        // SDL_Delay oversleeps by up to a millisecond; the last stretch is polled.
        if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
        else SDL_Delay(0);
        now = SDL_GetPerformanceCounter();
    }
    nextFrame_ += frame;
}

void Window::SetFullScreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateScreen();
}

bool Window::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
