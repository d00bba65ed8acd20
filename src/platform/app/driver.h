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
    // Commands that later modules add: "events", "ads", ...
    std::map<std::string, std::function<bool(const nlohmann::json& command, nlohmann::json& answer, std::string& error)>> commands;
};

// The automation driver: one JSON command per line in, one JSON answer per line
// out. Created by the app for --driver; runs frames through the app's callback
// so tests see exactly what a player would.
class Driver {
public:
    Driver(std::function<void()> runFrame, float frameSeconds);

    std::string Handle(const std::string& line);
    bool quitRequested() const { return quit_; }

    DriverHooks hooks;

private:
    using Json = nlohmann::json;
    bool Dispatch(const std::string& cmd, const Json& c, Json& answer, std::string& error);
    bool Step(const Json& c, Json& answer, std::string& error);
    bool Wait(const Json& c, Json& answer, std::string& error);
    bool GetOrSet(const Json& c, bool set, Json& answer, std::string& error);
    bool Find(const Json& c, Json& answer, std::string& error);
    bool Object(const Json& c, Json& answer, std::string& error);
    bool Call(const Json& c, Json& answer, std::string& error);
    bool Store(const Json& c, bool set, Json& answer, std::string& error);
    bool Tap(const Json& c, Json& answer, std::string& error);
    bool Drag(const Json& c, Json& answer, std::string& error);
    bool ReadField(const Json& c, Json& value, std::string& error);
    void RunFrames(int frames);

    std::function<void()> runFrame_;
    float frameSeconds_;
    bool quit_ = false;
};
