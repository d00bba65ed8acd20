/*
 * Turns window, touch and controller events into the per-frame State that Input reads. The Queue
 * functions only append to one process-wide queue; nothing reaches the game until BeginFrame
 * clears last frame's changes and hands the events, in order, to an InputApplier. The applier
 * stops at the first event that would change a button, key or pointer a second time in the same
 * frame, and that event and everything behind it wait for the next one. A quick tap therefore
 * shows as a press in one frame and a release in the next, instead of vanishing. KeyFromName and
 * KeyName translate between keys and their text names.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <set>
#include <utility>

#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/on_screen_keyboard.h"

namespace {

// The source of pointer events made by the mouse; QueueFinger shifts negative finger ids so that
// none of them equals it.
constexpr long long kMouseSource = -1;

enum class EventKind { Pointer, MouseButton, Scroll, Key, PadAdded, PadRemoved, PadButton, PadAxis, ReleaseAll };

// One struct serves every kind of event, and each kind fills just the fields it needs.
struct InputEvent {
    explicit InputEvent(EventKind k) : kind(k) {}
    EventKind kind;
    PointerPhase phase = PointerPhase::Move;
    // For Scroll this holds the wheel steps instead of a position.
    Vector2 position;       // screen pixels
    long long source = 0;   // finger source for pointer events
    int id = 0;             // mouse button, key, pad id
    int code = 0;           // pad button or axis
    bool down = false;
    float value = 0;
    std::string name;
};

// Shared by every InputSystem and not locked, so events must be queued on the thread that runs
// BeginFrame.
std::deque<InputEvent>& Queue() {
    static std::deque<InputEvent> queue;
    return queue;
}

// Window y grows downwards and screen y upwards: at a height of 720, window y 20 becomes 700. The
// height is the one at the time of queueing, not of applying.
Vector2 ToScreen(float windowX, float windowY) { return {windowX, static_cast<float>(Screen::height) - windowY}; }

// Names the driver and tests use; letters and digits are handled apart.
constexpr std::array<std::pair<std::string_view, KeyCode>, 30> kNamedKeys{{
    {"up", KeyCode::UpArrow},         {"down", KeyCode::DownArrow},     {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},   {"space", KeyCode::Space},        {"escape", KeyCode::Escape},
    {"esc", KeyCode::Escape},         {"return", KeyCode::Return},      {"enter", KeyCode::Return},
    {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},           {"delete", KeyCode::Delete},
    {"leftshift", KeyCode::LeftShift}, {"rightshift", KeyCode::RightShift}, {"shift", KeyCode::LeftShift},
    {"leftcontrol", KeyCode::LeftControl}, {"rightcontrol", KeyCode::RightControl}, {"ctrl", KeyCode::LeftControl},
    {"leftalt", KeyCode::LeftAlt},    {"rightalt", KeyCode::RightAlt},  {"alt", KeyCode::LeftAlt},
    {"uparrow", KeyCode::UpArrow},    {"downarrow", KeyCode::DownArrow}, {"leftarrow", KeyCode::LeftArrow},
    {"rightarrow", KeyCode::RightArrow}, {" ", KeyCode::Space},         {"arrowup", KeyCode::UpArrow},
    {"arrowdown", KeyCode::DownArrow}, {"arrowleft", KeyCode::LeftArrow}, {"arrowright", KeyCode::RightArrow},
}};

}  // namespace

// Applies events to Input's state; remembers what changed this frame to spot
// a press and release of the same thing.
class InputApplier {
public:
    explicit InputApplier(Input::State& s) : s_(s) {}

    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& e) {
        // True means the event is used up, also when it was ignored. A false leaves it in the
        // queue to be applied again from the start, so a case must not change the State before it
        // returns false.
        switch (e.kind) {
            case EventKind::Pointer: return Pointer(e);
            case EventKind::MouseButton: {
                // Button 0 never takes this path, since QueueMouseButton sends it as a pointer;
                // other unknown buttons are dropped.
                if (e.id < 1 || e.id >= Input::kMouseButtons) return true;
                if (!Touch(mouse_, e.id)) return false;
                s_.mouse = e.position;
                if (e.down == s_.mouseHeld[e.id]) return true;
                s_.mouseHeld[e.id] = e.down;
                (e.down ? s_.mouseDown : s_.mouseUp)[e.id] = true;
                return true;
            }
            case EventKind::Scroll:
                // Adds up, so two turns of one step within a frame read as 2.
                s_.scroll = s_.scroll + e.position;
                return true;
            // Only presses are swallowed by the open keyboard. Releases still pass, so a key held
            // when it opened doesn't stay held.
            case EventKind::Key: {
                if (e.id <= 0 || e.id >= Input::kKeys) return true;
                // While the on-screen keyboard is open the keys are its own, as on a phone.
                if (e.down && OnScreenKeyboard::visible()) return true;
                if (e.down == s_.keyHeld[e.id]) return true;  // repeats and stray releases
                if (!Touch(keys_, e.id)) return false;
                s_.keyHeld[e.id] = e.down;
                (e.down ? s_.keyDown : s_.keyUp)[e.id] = true;
                return true;
            }
            case EventKind::PadAdded:
                // A second add of a known id is ignored and keeps the pad's held buttons and axes.
                if (!Pad(e.id)) {
                    Gamepad pad;
                    pad.id = e.id;
                    pad.name = e.name;
                    s_.pads.push_back(std::move(pad));
                }
                return true;
            case EventKind::PadRemoved:
                std::erase_if(s_.pads, [&](const Gamepad& p) { return p.id == e.id; });
                return true;
            case EventKind::PadButton: {
                Gamepad* pad = Pad(e.id);
                if (!pad || e.code < 0 || e.code >= static_cast<int>(GamepadButton::Count)) return true;
                if (pad->held[e.code] == e.down) return true;
                // Packs pad and button into one number: pad 2, button 3 gives 131. Distinct as
                // long as there are at most 64 button codes.
                if (!Touch(padButtons_, e.id * 64 + e.code)) return false;
                pad->held[e.code] = e.down;
                (e.down ? pad->down : pad->up)[e.code] = true;
                return true;
            }
            case EventKind::PadAxis:
                // Axes have no press to lose, so they never wait: the last value queued for the
                // frame wins.
                if (Gamepad* pad = Pad(e.id); pad && e.code >= 0 && e.code < static_cast<int>(GamepadAxis::Count))
                    pad->axes[e.code] = e.value;
                return true;
            case EventKind::ReleaseAll: ReleaseAll(); return true;
        }
        return true;
    }

private:
    // Records a press or release of `what`; false if it already changed this frame.
    static bool Touch(std::set<long long>& changed, long long what) { return changed.insert(what).second; }

    // The pointer goes stale once a pad is added or removed.
    Gamepad* Pad(int id) {
        for (Gamepad& p : s_.pads)
            if (p.id == id) return &p;
        return nullptr;
    }

    // Fingers that ended or were cancelled stay listed until the next BeginFrame. Skipping them
    // lets a new press from the same source start a new finger instead of counting as a repeat.
    Input::Finger* FingerFrom(long long source) {
        for (Input::Finger& f : s_.fingers)
            if (f.source == source && f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled) return &f;
        return nullptr;
    }

    // Gives the lowest id not in the list. A finger that ended this frame still holds its id, so
    // if finger 0 lifts and another lands in the same frame, the new one becomes 1 and doesn't
    // take over the mouse.
    int FreeFingerId() const {
        for (int id = 0;; ++id)
            if (std::none_of(s_.fingers.begin(), s_.fingers.end(), [id](const Input::Finger& f) { return f.touch.fingerId == id; }))
                return id;
    }

    bool Pointer(const InputEvent& e) {
        Input::Finger* finger = FingerFrom(e.source);
        if (e.phase == PointerPhase::Move) {
            if (finger) {
                // A finger that landed this frame stays Began even if it moves, so the game
                // doesn't miss the start of the touch.
                if (finger->touch.position != e.position && finger->touch.phase != TouchPhase::Began)
                    finger->touch.phase = TouchPhase::Moved;
                finger->touch.position = e.position;
                if (finger->touch.fingerId == 0) s_.mouse = e.position;
            } else if (e.source == kMouseSource) {
                s_.mouse = e.position;  // hovering
            }
            return true;
        }
        bool down = e.phase == PointerPhase::Down;
        // Nothing changes hands when a press finds its finger already down or a release finds
        // none, so these return before the pointer is marked as changed.
        if (down == (finger != nullptr)) {
            if (finger) finger->touch.position = e.position;
            return true;  // a second press of a held pointer, or a release of none
        }
        if (!Touch(pointers_, e.source)) return false;
        if (down) {
            int id = FreeFingerId();
            if (id == 0 && s_.mouseHeld[0]) id = 1;
            Input::Finger f;
            f.touch.fingerId = id;
            f.touch.position = e.position;
            f.touch.phase = TouchPhase::Began;
            f.previous = e.position;
            f.source = e.source;
            s_.fingers.push_back(f);
            // Keeps the ascending order GetTouch relies on: when finger 0 lands again while 1 is
            // held, it is appended last and must move to the front.
            std::sort(s_.fingers.begin(), s_.fingers.end(),
                      [](const Input::Finger& a, const Input::Finger& b) { return a.touch.fingerId < b.touch.fingerId; });
            // Finger 0 doubles as the left mouse button, which lets code written for the mouse
            // work by touch.
            if (id == 0) {
                s_.mouse = e.position;
                s_.mouseHeld[0] = true;
                s_.mouseDown[0] = true;
            }
        } else {
            finger->touch.position = e.position;
            finger->touch.phase = TouchPhase::Ended;
            if (finger->touch.fingerId == 0) {
                s_.mouse = e.position;
                s_.mouseHeld[0] = false;
                s_.mouseUp[0] = true;
            }
        }
        return true;
    }

    // Lets go of everything held, with fingers marked Canceled so the game can tell this from a
    // real lift. It sets the up flags without asking Touch and so never waits: a key pressed
    // earlier in the same frame reports both down and up. Releases that arrive later for the same
    // keys find nothing held and are ignored.
    void ReleaseAll() {
        for (Input::Finger& f : s_.fingers)
            if (f.touch.phase != TouchPhase::Ended) f.touch.phase = TouchPhase::Canceled;
        for (int b = 0; b < Input::kMouseButtons; ++b)
            if (s_.mouseHeld[b]) {
                s_.mouseHeld[b] = false;
                s_.mouseUp[b] = true;
            }
        for (int k = 0; k < Input::kKeys; ++k)
            if (s_.keyHeld[k]) {
                s_.keyHeld[k] = false;
                s_.keyUp[k] = true;
            }
        for (Gamepad& p : s_.pads)
            for (size_t b = 0; b < p.held.size(); ++b)
                if (p.held[b]) {
                    p.held[b] = false;
                    p.up[b] = true;
                }
    }

    Input::State& s_;
    // What changed this frame, in one set per kind so that mouse button 1 and key 1 don't block
    // each other. They start empty because BeginFrame makes a new applier each time.
    std::set<long long> mouse_, keys_, pointers_, padButtons_;
};

SystemSlot InputSystem::slot() const { return SystemSlot::Input; }

// The order matters: clear last frame's changes, drop finished fingers, save positions, apply
// events, then work out the movement.
void InputSystem::BeginFrame() {
    Input::State& s = Input::state();
    // Only the one-frame flags are cleared; the held flags carry over until a release arrives.
    std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
    s.scroll = Vector2{0, 0};
    std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
    std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
    std::fill(std::begin(s.keyUp), std::end(s.keyUp), false);
    for (Gamepad& p : s.pads) {
        p.down.fill(false);
        p.up.fill(false);
    }
    // Removed here and not when they end, so the game has a whole frame to see the Ended or
    // Canceled phase.
    std::erase_if(s.fingers, [](const Input::Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    // Saved before any event is applied, as deltaPosition is measured from here. A finger without
    // events this frame remains Stationary.
    for (Input::Finger& f : s.fingers) {
        f.previous = f.touch.position;
        f.touch.phase = TouchPhase::Stationary;
    }

    InputApplier applier(s);
    auto& queue = Queue();
    while (!queue.empty() && applier.Apply(queue.front())) queue.pop_front();
    OnScreenKeyboard::ApplyQueued();

    // Movement is the net of the frame's moves: from x 100 through 104 to 110 gives 10. A finger
    // that came back to where it started turns from Moved to Stationary.
    for (Input::Finger& f : s.fingers) {
        f.touch.deltaPosition = f.touch.phase == TouchPhase::Began ? Vector2::zero : f.touch.position - f.previous;
        if (f.touch.phase == TouchPhase::Moved && f.touch.deltaPosition == Vector2::zero) f.touch.phase = TouchPhase::Stationary;
    }
}

void InputSystem::QueuePointer(PointerPhase phase, float windowX, float windowY) {
    InputEvent e(EventKind::Pointer);
    e.phase = phase;
    e.position = ToScreen(windowX, windowY);
    e.source = kMouseSource;
    Queue().push_back(std::move(e));
}

// The left button travels as a pointer, so it also appears as a touch.
void InputSystem::QueueMouseButton(int button, bool down, float windowX, float windowY) {
    if (button == 0) return QueuePointer(down ? PointerPhase::Down : PointerPhase::Up, windowX, windowY);
    InputEvent e(EventKind::MouseButton);
    e.id = button;
    e.down = down;
    e.position = ToScreen(windowX, windowY);
    Queue().push_back(std::move(e));
}

// A system id of -1 becomes -2 and -5 becomes -6, while 7 stays 7, so ids remain distinct from
// each other.
void InputSystem::QueueFinger(long long systemFinger, PointerPhase phase, float windowX, float windowY) {
    InputEvent e(EventKind::Pointer);
    e.phase = phase;
    e.position = ToScreen(windowX, windowY);
    // Keep system fingers clear of the mouse's source id.
    e.source = systemFinger < 0 ? systemFinger - 1 : systemFinger;
    Queue().push_back(std::move(e));
}

void InputSystem::QueueScroll(float x, float y) {
    InputEvent e(EventKind::Scroll);
    e.position = {x, y};
    Queue().push_back(std::move(e));
}

void InputSystem::QueueKey(KeyCode key, bool down) {
    InputEvent e(EventKind::Key);
    e.id = static_cast<int>(key);
    e.down = down;
    Queue().push_back(std::move(e));
}

void InputSystem::QueueGamepadAdded(int padId, std::string name) {
    InputEvent e(EventKind::PadAdded);
    e.id = padId;
    e.name = std::move(name);
    Queue().push_back(std::move(e));
}

void InputSystem::QueueGamepadRemoved(int padId) {
    InputEvent e(EventKind::PadRemoved);
    e.id = padId;
    Queue().push_back(std::move(e));
}

// Pad ids and codes are checked when the event is applied, not here: an event for a pad that isn't
// connected by then is dropped.
void InputSystem::QueueGamepadButton(int padId, GamepadButton button, bool down) {
    InputEvent e(EventKind::PadButton);
    e.id = padId;
    e.code = static_cast<int>(button);
    e.down = down;
    Queue().push_back(std::move(e));
}

void InputSystem::QueueGamepadAxis(int padId, GamepadAxis axis, float value) {
    InputEvent e(EventKind::PadAxis);
    e.id = padId;
    e.code = static_cast<int>(axis);
    e.value = value;
    Queue().push_back(std::move(e));
}

// Queued like the rest, so presses that came before it are applied first and then released.
void InputSystem::QueueReleaseAll() { Queue().push_back(InputEvent(EventKind::ReleaseAll)); }

// Forgets only what waits; keys already held in Input's state stay held until Input::Reset or a
// release.
void InputSystem::ClearQueue() { Queue().clear(); }

// Ignores case and returns None for an unknown name. Letters, digits and function keys are
// computed as offsets, which needs A to Z, Alpha0 to Alpha9 and F1 to F12 to be consecutive in
// KeyCode.
KeyCode InputSystem::KeyFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
    if (lower.size() == 6 && lower.starts_with("alpha") && lower[5] >= '0' && lower[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[5] - '0'));
    // A lone "f" was already taken as the letter. "f12" reads as 12 and gives F1 + 11, while "f0"
    // and "f13" give None. Returning early skips the table, so a two or three letter name starting
    // with f would not be found there.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < lower.size(); ++i) {
            if (lower[i] < '0' || lower[i] > '9') return KeyCode::None;
            n = n * 10 + (lower[i] - '0');
        }
        return n >= 1 && n <= 12 ? static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1) : KeyCode::None;
    }
    for (const auto& [keyName, key] : kNamedKeys)
        if (keyName == lower) return key;
    return KeyCode::None;
}

// Gives the lower-case name that KeyFromName turns back into the same key. The table is built once
// and lives until exit, so the returned view stays valid.
std::string_view InputSystem::KeyName(KeyCode key) {
    static const std::array<std::string, static_cast<size_t>(KeyCode::Count)> names = [] {
        std::array<std::string, static_cast<size_t>(KeyCode::Count)> n;
        n[0] = "none";
        for (int i = 0; i < 26; ++i) n[static_cast<int>(KeyCode::A) + i] = std::string(1, static_cast<char>('a' + i));
        for (int i = 0; i < 10; ++i) n[static_cast<int>(KeyCode::Alpha0) + i] = std::string(1, static_cast<char>('0' + i));
        for (int i = 0; i < 12; ++i) {
            std::string& f = n[static_cast<int>(KeyCode::F1) + i];
            f = std::to_string(i + 1);
            f.insert(f.begin(), 'f');
        }
        // A key outside the three ranges above needs an entry here, or its name is empty. Where
        // KeyFromName knows several spellings, this picks one, such as "escape" over "esc".
        const std::pair<KeyCode, const char*> rest[] = {
            {KeyCode::UpArrow, "up"}, {KeyCode::DownArrow, "down"}, {KeyCode::LeftArrow, "left"},
            {KeyCode::RightArrow, "right"}, {KeyCode::Space, "space"}, {KeyCode::Escape, "escape"},
            {KeyCode::Return, "return"}, {KeyCode::Backspace, "backspace"}, {KeyCode::Tab, "tab"},
            {KeyCode::Delete, "delete"}, {KeyCode::LeftShift, "leftshift"}, {KeyCode::RightShift, "rightshift"},
            {KeyCode::LeftControl, "leftcontrol"}, {KeyCode::RightControl, "rightcontrol"},
            {KeyCode::LeftAlt, "leftalt"}, {KeyCode::RightAlt, "rightalt"}};
        for (const auto& [k, s] : rest) n[static_cast<size_t>(k)] = s;
        return n;
    }();
    // A negative value wraps to a huge index, so this one comparison catches both ends of the
    // range.
    size_t i = static_cast<size_t>(key);
    return i < names.size() ? std::string_view(names[i]) : std::string_view("none");
}
