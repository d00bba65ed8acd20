#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math.h"

class GameObject;

// What the driver needs from the modules that the app wires in (input, the
// interface, the renderer, the services); a missing hook makes its command say so.
struct DriverHooks {
    // phase "down" / "move" / "up", window pixels with the origin at the top left
    std::function<bool(const std::string& phase, float x, float y, std::string& error)> pointer;
    std::function<bool(const std::string& key, const std::string& phase, std::string& error)> key;
    // A UI object's rectangle in window pixels (origin top left); false when it has none.
    std::function<bool(GameObject* object, Rect& windowRect)> uiRect;
    // The widget that a press at this window point would reach, or null.
    std::function<GameObject*(float x, float y)> targetAt;
    // Adds what a module knows of an object to the `object` answer (text, fill, alpha...).
    std::vector<std::function<void(GameObject* object, nlohmann::json& out)>> describe;
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // True once the game is closing (a signal, the window shut): a step or wait in progress ends.
    std::function<bool()> stopping;
    // Commands that later modules add: "events", "ads", ...
    std::map<std::string, std::function<bool(const nlohmann::json& command, nlohmann::json& answer, std::string& error)>> commands;
};

// The automation driver: one JSON command per line in, one JSON answer per line
// out. Created by the app for --driver; runs frames through the app's callback
// so tests see exactly what a player would.
class Driver {
public:
    // What one command may ask for, so no line can exhaust the stack, the memory or the time of
    // the game; a command beyond a bound is refused with an error naming it.
    static constexpr size_t kMaxLineBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;              // nesting of arrays and objects
    static constexpr size_t kMaxNameBytes = 4096;     // paths, names, keys, files
    static constexpr size_t kMaxStringBytes = 65536;  // any string in a command
    static constexpr double kMaxSeconds = 3600;       // step, wait and drag: an hour of game time
    static constexpr long long kMaxFrames = 216000;   // the same hour in frames
    static constexpr double kMaxPixels = 100000;      // pointer and drag coordinates, either sign
    static constexpr double kMaxClockSeconds = 3.2e8;  // the game's clock: about ten years either way

    Driver(std::function<void()> runFrame, float frameSeconds);

    std::string Handle(const std::string& line);
    bool quitRequested() const { return quit_; }

    DriverHooks hooks;

private:
    using Json = nlohmann::json;
    bool Dispatch(const std::string& cmd, const Json& c, Json& answer, std::string& error);
    bool Step(const Json& c, Json& answer, std::string& error);
    // {"cmd":"wait",CONDITION,"timeout":S}, or {"cmd":"wait","any":[CONDITION,...],"timeout":S}, which
    // ends when the first of them holds (the lowest of those holding in the same frame) and answers
    // its place in the list as "fired". A CONDITION is {"path":P,"active":B} or {"path":P,
    // "component":C,"field":F,"equals":V} (path left out when one object carries C).
    bool Wait(const Json& c, Json& answer, std::string& error);
    // One wait condition, checked now: a component type or field that does not exist fails at once,
    // an object that is not there yet may still come.
    bool Condition(const Json& c, std::function<bool(Json&, std::string&)>& check, std::string& error);
    bool GetOrSet(const Json& c, bool set, Json& answer, std::string& error);
    bool Find(const Json& c, Json& answer, std::string& error);
    bool Object(const Json& c, Json& answer, std::string& error);
    bool Call(const Json& c, Json& answer, std::string& error);
    bool Store(const Json& c, bool set, Json& answer, std::string& error);
    bool Tap(const Json& c, Json& answer, std::string& error);
    bool Drag(const Json& c, Json& answer, std::string& error);
    // {"cmd":"clock"} tells the game's wall clock; "advance": S moves it by S seconds, "offset": S
    // sets it S seconds from the system clock (either sign).
    bool Clock(const Json& c, Json& answer, std::string& error);
    bool ReadField(const Json& c, Json& value, std::string& error);
    // Runs up to `frames` frames and returns how many ran: fewer once the game is closing.
    long long RunFrames(long long frames);
    bool Stopping() const;

    std::function<void()> runFrame_;
    float frameSeconds_;
    bool quit_ = false;
};
