/*
 * Translates SDL events into the game's own input queues and owns the SDL controller handles. Open
 * picks up the pads already attached and installs the text-input and rumble handlers; Handle then
 * takes one event at a time, scales positions to pixels and passes the result to InputSystem or
 * OnScreenKeyboard. Pads are keyed by SDL instance id throughout, and the same id goes to the
 * queue, so a rumble request can find its handle again. Close removes the handlers and releases
 * the pads.
 */
#include "platform/input/sdl_input_bridge.h"

#include <map>
#include <string>

#include <SDL2/SDL.h>

#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/on_screen_keyboard.h"

namespace {

// Open controllers by instance id.
std::map<int, SDL_GameController*>& Pads() {
    static std::map<int, SDL_GameController*> pads;
    return pads;
}

// Maps physical key positions, not the characters they print, so the result does not depend on the
// keyboard layout. Keys without a counterpart give None, which Handle drops.
KeyCode KeyFromScancode(SDL_Scancode sc) {
    // The offset carries over only while both enums list A to Z without gaps: SDL_SCANCODE_C is A
    // + 2 and becomes KeyCode::A + 2. The digit and function key ranges below rely on the same.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, so it cannot share the range that starts at 1.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// Count stands for a button the game does not know; Handle checks for it and queues nothing.
GamepadButton ButtonFrom(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Count;
    }
}

// Takes a device index, which is a position in SDL's current list and can shift as pads come and
// go. The instance id read from the opened pad stays fixed while it is connected, so that is what
// gets stored and queued.
void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("input: cannot open game controller: ") + SDL_GetError());
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens of the same device, so the extra one has to be closed again; the handle
    // already in the map stays valid.
    if (Pads().count(id)) {
        SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start twice
        return;
    }
    Pads()[id] = pad;
    // SDL may return null when it has no name for the pad, and a std::string must not be built
    // from null.
    const char* name = SDL_GameControllerName(pad);
    InputSystem::QueueGamepadAdded(id, name ? name : "game controller");
    Log::Info(std::string("input: game controller connected: ") + (name ? name : "?"));
}

// The raw range is lopsided, so each side has its own divisor: -32768 gives exactly -1 and 32767
// exactly 1. A stick pushed fully up reports -32768 and comes out as 1 after the flip. Triggers
// report 0 to 32767 and land in 0 to 1.
float AxisValue(Uint8 axis, Sint16 raw) {
    float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
    // SDL's stick y grows downwards; the game's up is positive.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    return v;
}

// As with buttons, Count marks an axis that Handle ignores.
GamepadAxis AxisFrom(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return GamepadAxis::Count;
    }
}

}  // namespace

void SdlInputBridge::Open() {
    // SDL also sends an added event for pads present at start; OpenPad recognises the second
    // sighting by its instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
    // SDL starts with text input on; the keyboard switches it on only while it is open.
    SDL_StopTextInput();
    OnScreenKeyboard::textInputHandler = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    // Strengths run from 0 to 1 and are scaled to SDL's 16-bit range, so 0.5 becomes 32767. The
    // result is false when the pad is not open or SDL reports that it cannot rumble.
    Input::rumbleHandler = [](int padId, float low, float high, int ms) {
        auto it = Pads().find(padId);
        if (it == Pads().end()) return false;
        return SDL_GameControllerRumble(it->second, static_cast<Uint16>(low * 65535), static_cast<Uint16>(high * 65535),
                                        static_cast<Uint32>(ms)) == 0;
    };
}

void SdlInputBridge::Close() {
    // The handlers go first, so nothing can reach a pad through them once its handle is closed.
    OnScreenKeyboard::textInputHandler = nullptr;
    Input::rumbleHandler = nullptr;
    for (auto& [id, pad] : Pads()) {
        SDL_GameControllerClose(pad);
        InputSystem::QueueGamepadRemoved(id);
    }
    // Cleared after the loop, because erasing entries inside it would invalidate the iteration.
    Pads().clear();
}

// Returns true for each event type it deals with, even when the particular event is dropped, such
// as a key without a mapping; false means the type is not handled here.
bool SdlInputBridge::Handle(const SDL_Event& e, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Mouse positions arrive in window units, which differ from pixels on a high-density display:
    // a window 800 wide with 1600 pixels gives 2, so x 100 becomes 200. A size of zero falls back
    // to 1 instead of dividing by zero.
    float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1;
    float sy = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry it
            InputSystem::QueuePointer(PointerPhase::Move, e.motion.x * sx, e.motion.y * sy);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Clicks that SDL synthesises from touches are skipped like the motion above, or a tap
            // would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            // Extra mouse buttons map to -1 and are dropped.
            if (button >= 0) InputSystem::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x * sx, e.button.y * sy);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports both axes negated; multiplying by -1 restores the
            // usual direction.
            float direction = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputSystem::QueueScroll(direction * static_cast<float>(e.wheel.x), direction * static_cast<float>(e.wheel.y));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
            // Finger positions are fractions of the window from 0 to 1, so they are multiplied by
            // the pixel size directly, without sx and sy: 0.5 of 1600 pixels is 800.
            InputSystem::QueueFinger(static_cast<long long>(e.tfinger.fingerId), phase, e.tfinger.x * pixelWidth,
                                     e.tfinger.y * pixelHeight);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held Backspace deletes repeatedly, as on a phone; the game sees no repeats.
            if (e.type == SDL_KEYDOWN && OnScreenKeyboard::visible()) {
                SDL_Scancode sc = e.key.keysym.scancode;
                if (sc == SDL_SCANCODE_BACKSPACE) OnScreenKeyboard::QueueKey(KeyboardKey::Backspace);
                else if (!e.key.repeat && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))
                    OnScreenKeyboard::QueueKey(KeyboardKey::Enter);
                else if (!e.key.repeat && sc == SDL_SCANCODE_ESCAPE) OnScreenKeyboard::QueueKey(KeyboardKey::Escape);
            }
            // Has to come after the keyboard block, which needs the repeats of Backspace.
            if (e.key.repeat) return true;
            // A key the on-screen keyboard took is queued for the game as well.
            KeyCode key = KeyFromScancode(e.key.keysym.scancode);
            if (key != KeyCode::None) InputSystem::QueueKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        // The text is copied into a string, because the event's buffer does not outlive the event.
        case SDL_TEXTINPUT: OnScreenKeyboard::QueueText(e.text.text); return true;
        // For an added event "which" is a device index; for the removed event below it is an
        // instance id, which is why that one can be looked up in Pads directly.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = Pads().find(e.cdevice.which);
            // A device that was never opened as a controller is not in the map, so no removal is
            // queued for it.
            if (it != Pads().end()) {
                SDL_GameControllerClose(it->second);
                Pads().erase(it);
                InputSystem::QueueGamepadRemoved(e.cdevice.which);
                Log::Info("input: game controller removed");
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b = ButtonFrom(e.cbutton.button);
            if (b != GamepadButton::Count) InputSystem::QueueGamepadButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis a = AxisFrom(e.caxis.axis);
            // The axis is passed to AxisValue in SDL's numbering, since the sign flip is decided
            // by SDL's stick y constants.
            if (a != GamepadAxis::Count) InputSystem::QueueGamepadAxis(e.caxis.which, a, AxisValue(e.caxis.axis, e.caxis.value));
            return true;
        }
        default: return false;
    }
}
