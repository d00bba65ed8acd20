/*
 * Turns a line of JSON text into one action on the running game and a line of JSON in reply.
 * Handle screens the raw bytes, parses, bounds the strings, then lets Dispatch pick the command by
 * name; a command returns true with its answer filled or false with an error, and Handle wraps
 * either in an object carrying "ok". Commands that name a component or field share the resolvers
 * in the anonymous namespace, which look types up in TypeRegistry and objects in the current
 * World. Step, Wait, Tap and Drag advance the game themselves through RunFrames, so the world can
 * change in the middle of one command. Input, screenshots and extra commands go through the hooks,
 * which the owner fills in before the commands that need them.
 */
#include "platform/app/driver.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/wall_clock.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

namespace {

using Json = nlohmann::json;

// Levels other than Error and Warning are reported as "info", so a new LogLevel needs its own case
// here to be told apart.
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        default: return "info";
    }
}

// JSON equality with a tolerance for floating point, so 0.1 read back as a float matches.
bool SameValue(const Json& a, const Json& b) {
    // The tolerance is relative to b, but never tighter than it would be for 1: against 0.1 it is
    // 0.00001, against 1000 it is 0.01. Condition passes the wanted value as b, so the scale comes
    // from the script and not from the value read.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-5 * std::max(1.0, std::fabs(b.get<double>()));
    // Arrays are compared item by item so that the tolerance reaches the numbers inside, such as
    // the parts of a vector.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    // Everything else must match exactly, including numbers held inside objects, since the
    // tolerance is not carried into them.
    return a == b;
}

// Every answer goes out as valid UTF-8: bytes that are not (from the line itself, echoed in an
// error, or from a stored string) become U+FFFD instead of stopping the dump.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The one shape of a failed answer: "ok" false and the text in "error". Handle uses it for
// malformed lines and for commands that returned false.
std::string Refuse(const std::string& error) { return Dump(Json{{"ok", false}, {"error", error}}); }

// Default stream formatting keeps six significant digits and drops trailing zeros, so bounds read
// well in errors: 3600 gives "3600" and 3.2e8 gives "3.2e+08", where std::to_string would give
// "3600.000000".
std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Checked on the raw bytes before parsing, so a hostile line never becomes a tree whose copies,
// error texts and destruction recurse once per level.
bool CheckLine(const std::string& line, std::string& error) {
    // The size is tested first, so the scan below runs over at most 1048576 bytes. The return uses
    // the comma operator: it assigns the error, then returns false. The same form serves
    // throughout the file.
    if (line.size() > Driver::kMaxLineBytes)
        return error = "a command is at most " + std::to_string(Driver::kMaxLineBytes) + " bytes", false;
    // Depth counts open arrays and objects together. With a limit of 32, the 32nd nested bracket
    // passes and the 33rd is refused.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char ch : line) {
        // Brackets inside a string are text and must not count. The escaped flag covers exactly
        // one character after a backslash, so \" does not end the string, while in \\" the second
        // backslash is used up and the quote does end it.
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > Driver::kMaxDepth)
                return error = "nested deeper than " + std::to_string(Driver::kMaxDepth) + " levels", false;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            // A surplus closing bracket never takes the depth below zero, which would let later
            // nesting go deeper than the limit. Whether brackets pair up correctly is left to the
            // parser.
            --depth;
        }
    }
    return true;
}

// No string of a command, key or value, is longer than the bound (the depth is bounded already).
bool CheckStrings(const Json& j, std::string& error) {
    // The length is in bytes, not characters; a string of exactly kMaxStringBytes still passes.
    auto tooLong = [&](const std::string& text) {
        if (text.size() <= Driver::kMaxStringBytes) return false;
        error = "a string in a command is at most " + std::to_string(Driver::kMaxStringBytes) + " bytes";
        return true;
    };
    if (j.is_string()) return !tooLong(j.get_ref<const std::string&>());
    // The recursion goes no deeper than kMaxDepth, because Handle calls this only on lines that
    // CheckLine has accepted.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (tooLong(it.key()) || !CheckStrings(it.value(), error)) return false;
    } else if (j.is_array()) {
        for (const Json& item : j)
            if (!CheckStrings(item, error)) return false;
    }
    return true;
}

// Reads a string argument of at most kMaxNameBytes. With required false, an absent argument
// succeeds and leaves out as it was, so the caller's initial value is the default; an argument
// that is present but of the wrong type or too long fails either way.
bool Text(const Json& c, const char* key, std::string& out, std::string& error, bool required = true) {
    // The key is looked for before c[key] is used: on a const Json, operator[] with a missing key
    // is undefined behaviour, not a null value.
    if (!c.contains(key)) {
        if (required) error = std::string("missing argument '") + key + "'";
        return !required;
    }
    if (!c[key].is_string()) return error = std::string("argument '") + key + "' must be a string", false;
    if (c[key].get_ref<const std::string&>().size() > Driver::kMaxNameBytes)
        return error = std::string("argument '") + key + "' is longer than " + std::to_string(Driver::kMaxNameBytes) + " bytes", false;
    out = c[key].get<std::string>();
    return true;
}

// A number from lo to hi; left as it is when the argument is absent.
bool Number(const Json& c, const char* key, double lo, double hi, double& out, std::string& error) {
    if (!c.contains(key)) return true;
    const Json& v = c[key];
    // Written as "not within" instead of "below or above", so a NaN, for which both comparisons
    // are false, is refused too.
    if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi))
        return error = std::string("'") + key + "' must be a number from " + Format(lo) + " to " + Format(hi), false;
    out = v.get<double>();
    return true;
}

// A whole number from 0 to hi; left as it is when the argument is absent.
bool Count(const Json& c, const char* key, long long hi, long long& out, std::string& error) {
    if (!c.contains(key)) return true;
    const Json& v = c[key];
    // The parser stores non-negative whole numbers as unsigned, so these are compared unsigned:
    // 18446744073709551615 read as a long long would turn into -1. A number written with a
    // fraction, even 5.0, is a float to the parser and is refused.
    bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(hi)
                                       : v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= hi;
    if (!fits) return error = std::string("'") + key + "' must be a whole number from 0 to " + std::to_string(hi), false;
    out = v.get<long long>();
    return true;
}

// One coordinate in window pixels, within the bound either side of the window.
bool Pixel(const Json& v, float& out) {
    // The bound is tested on the double, before the value is narrowed to float.
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= Driver::kMaxPixels)) return false;
    out = v.get<float>();
    return true;
}

// What ResolveField finds. For a static field component and object stay null; for "enabled" field
// stays null and component is set; for an ordinary field all four are set.
struct FieldTargetRef {
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;   // null for the pseudo-field "enabled"
    Component* component = nullptr;
    void* object = nullptr;
};

// Finds the first component on one object that is not destroyed and that the type's cast accepts.
// The match is made by cast and not by name, and a type without a cast matches nothing.
bool ComponentOn(GameObject* go, const TypeInfo* type, Component*& out) {
    for (const auto& c : go->components())
        if (!c->IsDestroyed() && type->cast && type->cast(c.get())) return out = c.get(), true;
    return false;
}

// Every live component of a type, in the world's order. A script polls the same few types every
// tenth of a second; walking and casting every component of a level for each answer cost more than
// the frames between them, so the list is kept while the world's components stay the same.
const std::vector<Component*>& ComponentsOfType(const TypeInfo* type) {
    // One cached answer, good only while both the world pointer and its component version are
    // unchanged. The version alone would not do, since another world may have reached the same
    // number.
    struct Matches {
        const World* world = nullptr;
        uint64_t version = 0;
        std::vector<Component*> found;
    };
    // Static, so the lists outlive a command. The returned reference stays valid when other types
    // are added, as unordered_map does not move its elements, but its contents are rebuilt by a
    // later call once the components have changed; use it at once and do not hold it across
    // frames.
    static std::unordered_map<const TypeInfo*, Matches> byType;
    World* world = World::Current();
    Matches& matches = byType[type];
    if (matches.world == world && matches.version == world->componentsVersion()) return matches.found;
    matches.world = world;
    matches.version = world->componentsVersion();
    matches.found.clear();
    for (Component* each : world->AllComponents())
        if (type->cast && type->cast(each)) matches.found.push_back(each);
    return matches.found;
}

// Resolves in two stages. With needObject false only the type is looked up and component is left
// alone, which lets callers check a field or method name, or use a static one, before any object
// exists. With needObject true it also needs exactly one component: the one at the path, or the
// only one in the world.
bool ResolveComponent(const Json& c, const TypeInfo*& type, Component*& component, std::string& error, bool needObject) {
    std::string typeName, path;
    if (!Text(c, "component", typeName, error)) return false;
    type = TypeRegistry::Find(typeName);
    if (!type) return error = "unknown component type '" + typeName + "'", false;
    if (!needObject) return true;
    if (!Text(c, "path", path, error, false)) return false;
    World* world = World::Current();
    if (!path.empty()) {
        GameObject* go = world->FindPath(path);
        if (!go) return error = "no object at path '" + path + "'", false;
        if (!ComponentOn(go, type, component)) return error = "object '" + path + "' has no component '" + typeName + "'", false;
        return true;
    }
    const std::vector<Component*>& found = ComponentsOfType(type);
    if (found.empty()) return error = "no object carries a component '" + typeName + "'", false;
    // Without a path the choice must be unambiguous: two or more matches are an error and not a
    // silent pick of the first, so a script does not change its target when a level gains another
    // such object.
    if (found.size() > 1)
        return error = std::to_string(found.size()) + " objects carry a component '" + typeName + "'; give a path", false;
    component = found.front();
    return true;
}

// Checks the type first, then the field, and only then the object. Condition relies on this order:
// a wrong field name is reported even while the object is still missing.
bool ResolveField(const Json& c, FieldTargetRef& t, std::string& error) {
    std::string fieldName;
    if (!Text(c, "field", fieldName, error)) return false;
    if (!ResolveComponent(c, t.type, t.component, error, false)) return false;
    // A registered field called "enabled" wins over the pseudo-field, which is used only when the
    // lookup finds nothing.
    t.field = t.type->FindField(fieldName);
    if (!t.field && fieldName != "enabled") return error = "component '" + t.type->name + "' has no field '" + fieldName + "'", false;
    // A static field belongs to the type, so no object is searched for and its accessors are given
    // a null object.
    if (t.field && t.field->isStatic) return true;
    if (!ResolveComponent(c, t.type, t.component, error, true)) return false;
    t.object = FieldTarget(*t.type, t.component);
    return true;
}

}  // namespace

// frameSeconds must be above zero: Step, Wait and Drag divide by it to turn seconds into frames.
Driver::Driver(std::function<void()> runFrame, float frameSeconds) : runFrame_(std::move(runFrame)), frameSeconds_(frameSeconds) {}

// The checks go from cheap to costly and each relies on the one before: raw size and depth, then
// parsing, then the shape of the command, then string lengths. Only after all of them does a
// command touch the game.
std::string Driver::Handle(const std::string& line) {
    Json answer;
    std::string error;
    if (!CheckLine(line, error)) return Refuse("malformed command: " + error);
    Json c;
    try {
        c = Json::parse(line);
    } catch (const Json::exception& e) {
        // Syntax, and numbers beyond the range of a double (1e400).
        return Refuse(std::string("malformed command: ") + e.what());
    }
    if (!c.is_object() || !c.contains("cmd") || !c["cmd"].is_string())
        return Refuse("malformed command: expected {\"cmd\": NAME, ...}");
    if (!CheckStrings(c, error)) return Refuse("malformed command: " + error);
    std::string cmd = c["cmd"].get<std::string>();
    if (cmd.size() > kMaxNameBytes) return Refuse("malformed command: 'cmd' is longer than " + std::to_string(kMaxNameBytes) + " bytes");
    bool ok = false;
    try {
        ok = Dispatch(cmd, c, answer, error);
    } catch (const Json::exception& e) {
        // An argument a command did not check the type of: refused like any other mistake.
        error = e.what();
    }
    if (!ok) return Refuse(cmd + ": " + error);
    // Commands with nothing to tell, such as "quit" or "key", leave answer null. It becomes an
    // empty object here because update accepts only objects, and the reply is then just
    // {"ok":true}.
    if (!answer.is_object()) answer = Json::object();
    Json out = Json{{"ok", true}};
    out.update(answer);
    return Dump(out);
}

// Matches the command by name and returns its result; answer counts only on true and error only on
// false. Arguments are checked before the hook is tested, so a badly formed command gets the same
// error whether or not the hook is set.
bool Driver::Dispatch(const std::string& cmd, const Json& c, Json& answer, std::string& error) {
    if (cmd == "step") return Step(c, answer, error);
    if (cmd == "wait") return Wait(c, answer, error);
    if (cmd == "get") return GetOrSet(c, false, answer, error);
    if (cmd == "set") return GetOrSet(c, true, answer, error);
    if (cmd == "find") return Find(c, answer, error);
    if (cmd == "object") return Object(c, answer, error);
    if (cmd == "call") return Call(c, answer, error);
    if (cmd == "store") return Store(c, false, answer, error);
    if (cmd == "store_set") return Store(c, true, answer, error);
    if (cmd == "tap") return Tap(c, answer, error);
    if (cmd == "drag") return Drag(c, answer, error);
    if (cmd == "clock") return Clock(c, answer, error);
    if (cmd == "screen") {
        answer = {{"width", Screen::width}, {"height", Screen::height}, {"dpi", Screen::dpi},
                  {"safeArea", {Screen::safeArea.x, Screen::safeArea.y, Screen::safeArea.width, Screen::safeArea.height}}};
        return true;
    }
    if (cmd == "log") {
        Json lines = Json::array();
        for (const LogLine& l : Log::TakeLines()) lines.push_back({{"level", LevelName(l.level)}, {"text", l.text}});
        answer = {{"lines", lines}};
        return true;
    }
    if (cmd == "pointer" || cmd == "key") {
        std::string phase;
        if (!Text(c, "phase", phase, error)) return false;
        if (cmd == "pointer") {
            if (phase != "down" && phase != "up" && phase != "move")
                return error = "phase must be \"down\", \"move\" or \"up\"", false;
            float x = 0, y = 0;
            // The contains tests must come first, as they keep c["x"] and c["y"] from being read
            // when absent.
            if (!c.contains("x") || !c.contains("y") || !Pixel(c["x"], x) || !Pixel(c["y"], y))
                return error = "needs numbers 'x' and 'y' in window pixels, from -" + Format(kMaxPixels) + " to " + Format(kMaxPixels), false;
            if (!hooks.pointer) return error = "no input in this build", false;
            return hooks.pointer(phase, x, y, error);
        }
        if (phase != "down" && phase != "up") return error = "phase must be \"down\" or \"up\"", false;
        std::string key;
        if (!Text(c, "key", key, error)) return false;
        if (!hooks.key) return error = "no input in this build", false;
        return hooks.key(key, phase, error);
    }
    if (cmd == "screenshot") {
        std::string file;
        if (!Text(c, "file", file, error)) return false;
        if (!hooks.screenshot) return error = "screenshots need a window (run without --headless)", false;
        return hooks.screenshot(file, error);
    }
    if (cmd == "quit") {
        // Only raises a flag: the command itself still answers, Stopping turns true so no further
        // frames run, and the owner learns of it through quitRequested.
        quit_ = true;
        return true;
    }
    // Hook commands are looked up last, so one registered under a built-in name is never reached.
    if (auto it = hooks.commands.find(cmd); it != hooks.commands.end()) return it->second(c, answer, error);
    error = "unknown command";
    return false;
}

// With neither argument this only reads the clock. "advance" adds to the present offset and
// "offset" replaces it, so giving both is refused as ambiguous.
bool Driver::Clock(const Json& c, Json& answer, std::string& error) {
    if (c.contains("advance") && c.contains("offset")) return error = "give 'advance' or 'offset', not both", false;
    double seconds = 0;
    if (c.contains("advance")) {
        if (!Number(c, "advance", -kMaxClockSeconds, kMaxClockSeconds, seconds, error)) return false;
        // Fractions are dropped toward zero: 1.9 moves the clock by 1 second and -1.9 by -1. The
        // sum is bounded as well as the argument, or repeated advances could carry the offset past
        // the limit.
        const double moved = static_cast<double>(WallClock::offsetSeconds) + std::trunc(seconds);
        if (std::fabs(moved) > kMaxClockSeconds)
            return error = "the clock may run at most " + Format(kMaxClockSeconds) + " seconds from the system's", false;
        WallClock::offsetSeconds = static_cast<int64_t>(moved);
    } else if (c.contains("offset")) {
        if (!Number(c, "offset", -kMaxClockSeconds, kMaxClockSeconds, seconds, error)) return false;
        WallClock::offsetSeconds = static_cast<int64_t>(std::trunc(seconds));
    }
    answer = {{"offset", WallClock::offsetSeconds}, {"utc", WallClock::UtcSeconds()}, {"local", WallClock::LocalSeconds()}};
    return true;
}

bool Driver::Stopping() const { return quit_ || (hooks.stopping && hooks.stopping()); }

// Stopping is asked before each frame, so a game that begins to close during a frame finishes that
// one and starts no other. Callers compare the result with what they asked for to notice it.
long long Driver::RunFrames(long long frames) {
    long long ran = 0;
    for (; ran < frames && !Stopping(); ++ran) runFrame_();
    return ran;
}

// Runs one frame by default; "frames" wins when "seconds" is given too. A count of 0 is allowed
// and just reports the current frame and time.
bool Driver::Step(const Json& c, Json& answer, std::string& error) {
    long long frames = 1;
    if (c.contains("frames")) {
        if (!Count(c, "frames", kMaxFrames, frames, error)) return false;
    } else if (c.contains("seconds")) {
        double seconds = 0;
        if (!Number(c, "seconds", 0, kMaxSeconds, seconds, error)) return false;
        // Rounded to the nearest frame and not cut off, since the division is rarely exact: with
        // frames of 1/60 s, 1 second comes out just under 60 and must still give 60, while 0.01 s
        // is 0.6 of a frame and runs 1.
        frames = std::llround(seconds / frameSeconds_);
    }
    long long ran = RunFrames(frames);
    if (ran < frames)
        return error = "stopped after " + std::to_string(ran) + " of " + std::to_string(frames) + " frames: the game is closing", false;
    answer = {{"frame", Time::frameCount}, {"time", Time::time}};
    return true;
}

bool Driver::ReadField(const Json& c, Json& value, std::string& error) {
    FieldTargetRef t;
    if (!ResolveField(c, t, error)) return false;
    value = t.field ? t.field->write(t.object) : Json(t.component->enabled());
    return true;
}

// Serves both commands so that they resolve their target in the same way. The "enabled"
// pseudo-field goes through the component's own methods, other fields through their registered
// read and write.
bool Driver::GetOrSet(const Json& c, bool set, Json& answer, std::string& error) {
    FieldTargetRef t;
    if (!ResolveField(c, t, error)) return false;
    if (!set) {
        answer = {{"value", t.field ? t.field->write(t.object) : Json(t.component->enabled())}};
        return true;
    }
    if (!c.contains("value")) return error = "missing argument 'value'", false;
    if (!t.field) {
        if (!c["value"].is_boolean()) return error = "'enabled' takes true or false", false;
        t.component->SetEnabled(c["value"].get<bool>());
        return true;
    }
    ReadContext ctx;
    // Lets a field that refers to an object be set by its path, looked up in the world that is
    // current at that moment.
    ctx.resolve = [](const std::string& path) { return World::Current()->FindPath(path); };
    std::string why;
    if (!t.field->read(t.object, c["value"], ctx, why)) return error = "field '" + t.field->name + "': " + why, false;
    // The field is read back after the write, so the answer shows what it now holds, which may
    // differ from what was sent, for example after narrowing to float.
    answer = {{"value", t.field->write(t.object)}};
    return true;
}

// Turns a condition into a function that Wait can call once per frame. "active" is looked for
// first; when it is present, component, field and equals are ignored.
bool Driver::Condition(const Json& c, std::function<bool(Json&, std::string&)>& check, std::string& error) {
    if (!c.is_object()) return error = "a condition is an object: {\"path\":P,\"active\":B} or {\"component\":C,\"field\":F,\"equals\":V}", false;
    if (c.contains("active")) {
        std::string path;
        if (!Text(c, "path", path, error)) return false;
        if (!c["active"].is_boolean()) return error = "'active' takes true or false", false;
        bool wanted = c["active"].get<bool>();
        // The path is looked up anew at each check, since the object may appear or vanish between
        // frames. A missing object counts as inactive, so waiting for "active": false also ends
        // when the object is gone.
        check = [path, wanted](Json& seen, std::string&) {
            GameObject* go = World::Current()->FindPath(path);
            bool active = go && go->activeInHierarchy();
            seen = active;
            return active == wanted;
        };
        return true;
    }
    if (!c.contains("equals")) return error = "needs 'equals' (with component and field) or 'active'", false;
    Json wanted = c["equals"];
    // The function keeps its own copies of the condition, so it does not depend on how long the
    // command's Json lives.
    Json probe = c;
    std::string first;
    Json seen;
    if (!ReadField(probe, seen, first)) {
        // The object may appear later (a scene still loading); only a bad type or field fails at once.
        if (first.rfind("unknown component", 0) == 0 || first.find("has no field") != std::string::npos)
            return error = first, false;
    }
    check = [this, probe, wanted](Json& value, std::string& why) {
        // When the read fails, why gets the reason and value keeps what was last seen; Wait uses
        // this to explain a timeout.
        return ReadField(probe, value, why) && SameValue(value, wanted);
    };
    return true;
}

// Tests the conditions, runs one frame, and repeats. Time is counted in frames of game time, not
// by the system clock, so a slow machine does not time out sooner.
bool Driver::Wait(const Json& c, Json& answer, std::string& error) {
    double timeout = 10;
    if (!Number(c, "timeout", 0, kMaxSeconds, timeout, error)) return false;
    long long maxFrames = std::llround(timeout / frameSeconds_);
    // {"any":[condition, ...]}: the first that holds ends the wait, and the answer says which.
    const bool any = c.contains("any");
    std::vector<std::function<bool(Json&, std::string&)>> checks;
    if (any) {
        if (!c["any"].is_array() || c["any"].empty()) return error = "'any' takes a list of one or more conditions", false;
        for (size_t i = 0; i < c["any"].size(); ++i) {
            std::function<bool(Json&, std::string&)> check;
            if (!Condition(c["any"][i], check, error)) return error = "condition " + std::to_string(i) + ": " + error, false;
            checks.push_back(std::move(check));
        }
    } else {
        // A single condition is a list of one, so the loop below serves both forms; Condition
        // fills the empty function in place.
        checks.emplace_back();
        if (!Condition(c, checks.back(), error)) return false;
    }
    std::vector<Json> seen(checks.size());
    std::vector<std::string> why(checks.size());
    // The conditions are tested before the first frame and again after the last: a timeout of 0
    // tests once and runs nothing, and 0.05 s at 1/60 s a frame gives 3 frames and 4 tests.
    for (long long frame = 0;; ++frame) {
        for (size_t i = 0; i < checks.size(); ++i) {
            // Cleared before each test, so a reason left from an earlier frame, such as an object
            // not yet there, is not reported once the field could be read.
            why[i].clear();
            if (!checks[i](seen[i], why[i])) continue;
            answer = {{"frame", Time::frameCount}, {"time", Time::time}, {"value", seen[i]}};
            if (any) answer["fired"] = i;
            return true;
        }
        if (frame >= maxFrames || Stopping()) break;
        RunFrames(1);
    }
    error = Stopping() ? std::string("stopped: the game is closing") : "timed out after " + Format(timeout) + " s";
    // Reports each condition's last reason, or its last value if it could be read, for example
    // "timed out after 10 s; condition 0: last value 3, condition 1: no object at path 'A'".
    for (size_t i = 0; i < checks.size(); ++i) {
        if (any) error += i == 0 ? "; condition 0" : ", condition " + std::to_string(i);
        error += why[i].empty() ? (any ? ": last value " : ", last value ") + Dump(seen[i]) : ": " + why[i];
    }
    return false;
}

// Having no matches is a success with an empty list, unlike in ResolveComponent; only an unknown
// type is an error.
bool Driver::Find(const Json& c, Json& answer, std::string& error) {
    std::string typeName;
    if (!Text(c, "component", typeName, error)) return false;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return error = "unknown component type '" + typeName + "'", false;
    Json paths = Json::array();
    for (Component* each : ComponentsOfType(type)) paths.push_back(each->gameObject()->Path());
    answer = {{"paths", paths}};
    return true;
}

bool Driver::Object(const Json& c, Json& answer, std::string& error) {
    std::string path;
    if (!Text(c, "path", path, error)) return false;
    GameObject* go = World::Current()->FindPath(path);
    if (!go) return error = "no object at path '" + path + "'", false;
    Vector3 p = go->transform()->position();
    Vector3 e = go->transform()->eulerAngles();
    Json components = Json::array();
    // Components whose type is not registered are left out of the list, since there is no name to
    // give for them.
    for (const auto& comp : go->components())
        if (const TypeInfo* info = TypeRegistry::Of(comp.get())) components.push_back(info->name);
    answer = {{"path", go->Path()},     {"active", go->activeInHierarchy()}, {"activeSelf", go->activeSelf()},
              {"position", {p.x, p.y, p.z}}, {"rotation", {e.x, e.y, e.z}}, {"tag", go->tag}, {"layer", go->layer},
              {"components", components}};
    Rect r;
    if (hooks.uiRect && hooks.uiRect(go, r)) answer["rect"] = {r.x, r.y, r.width, r.height};
    // The describers run last, on the filled answer, so a key they set again replaces the one
    // written above.
    for (auto& describe : hooks.describe) describe(go, answer);
    return true;
}

// The method is looked up on the type before any object is sought, so a misspelt name is reported
// even when no object carries the component. A static method needs no object and is called with
// null.
bool Driver::Call(const Json& c, Json& answer, std::string& error) {
    std::string methodName;
    if (!Text(c, "method", methodName, error)) return false;
    const TypeInfo* type = nullptr;
    Component* component = nullptr;
    if (!ResolveComponent(c, type, component, error, false)) return false;
    const MethodInfo* method = type->FindMethod(methodName);
    if (!method) return error = "component '" + type->name + "' has no callable operation '" + methodName + "'", false;
    if (!method->isStatic && !ResolveComponent(c, type, component, error, true)) return false;
    Json args = c.contains("args") ? c["args"] : Json::array();
    Json result;
    if (!method->call(method->isStatic ? nullptr : FieldTarget(*type, component), args, result, error)) return false;
    answer = {{"result", result}};
    return true;
}

// Both commands end with the same lookup, so "store_set" answers with what the store returns for
// the key after the save, not with an echo of the argument. If several value arguments are given,
// "int" goes before "float" and "float" before "string".
bool Driver::Store(const Json& c, bool set, Json& answer, std::string& error) {
    std::string key;
    if (!Text(c, "key", key, error)) return false;
    if (set) {
        // The store keeps 32-bit ints and floats: a value beyond them is refused, never wrapped.
        constexpr int kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
        constexpr float kFloatMax = std::numeric_limits<float>::max();
        if (c.contains("int")) {
            const Json& v = c["int"];
            // Split as in Count: 3000000000 arrives unsigned and is refused as above 2147483647,
            // while a negative number takes the signed branch and is held against the lower limit.
            bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(kIntMax)
                                               : v.is_number_integer() && v.get<long long>() >= kIntMin && v.get<long long>() <= kIntMax;
            if (!fits)
                return error = "'int' must be a whole number from " + std::to_string(kIntMin) + " to " + std::to_string(kIntMax), false;
            SettingsStore::SetInt(key, v.get<int>());
        } else if (c.contains("float")) {
            double f = 0;
            if (!Number(c, "float", -kFloatMax, kFloatMax, f, error)) return false;
            SettingsStore::SetFloat(key, static_cast<float>(f));
        } else if (c.contains("string")) {
            if (!c["string"].is_string()) return error = "'string' must be a string", false;
            SettingsStore::SetString(key, c["string"].get<std::string>());
        } else {
            return error = "needs one of 'int' (whole number), 'float' (number) or 'string'", false;
        }
        if (!SettingsStore::Save()) return error = "the store could not be written (see the log)", false;
    }
    auto value = SettingsStore::Get(key);
    answer = {{"key", key}, {"exists", value.has_value()}};
    // A key that is not stored is no error: the answer has "exists" false and carries no type or
    // value.
    if (value) {
        switch (value->type) {
            case StoreValue::Type::Int: answer["type"] = "int", answer["value"] = value->i; break;
            case StoreValue::Type::Float: answer["type"] = "float", answer["value"] = value->f; break;
            case StoreValue::Type::String: answer["type"] = "string", answer["value"] = value->s; break;
        }
    }
    return true;
}

// Presses and releases at the centre of an object's rectangle, going through the pointer hook like
// real input. The answer's "target" is what targetAt found at that point, which can be another
// object than the one named, for instance one drawn over it; "took" is false when nothing was
// found or the hook is not set.
bool Driver::Tap(const Json& c, Json& answer, std::string& error) {
    std::string path;
    GameObject* go = nullptr;
    if (c.contains("path")) {
        if (!Text(c, "path", path, error)) return false;
        go = World::Current()->FindPath(path);
        if (!go) return error = "no object at path '" + path + "'", false;
    } else if (c.contains("component")) {
        const TypeInfo* type = nullptr;
        Component* component = nullptr;
        if (!ResolveComponent(c, type, component, error, true)) return false;
        go = component->gameObject();
    } else {
        return error = "needs 'path' or 'component'", false;
    }
    if (!hooks.pointer || !hooks.uiRect) return error = "no interface in this build", false;
    Rect r;
    if (!hooks.uiRect(go, r)) return error = "object '" + go->Path() + "' is not on screen", false;
    // With x 100 and width 50 the press lands at 125.
    float x = r.x + r.width / 2, y = r.y + r.height / 2;
    GameObject* target = hooks.targetAt ? hooks.targetAt(x, y) : nullptr;
    // A frame runs after the press and another after the release, so the game sees them in
    // separate frames.
    if (!hooks.pointer("down", x, y, error)) return false;
    RunFrames(1);
    if (!hooks.pointer("up", x, y, error)) return false;
    RunFrames(1);
    answer = {{"took", target != nullptr}, {"target", target ? Json(target->Path()) : Json(nullptr)}, {"x", x}, {"y", y}};
    return true;
}

bool Driver::Drag(const Json& c, Json& answer, std::string& error) {
    // Accepts only an array of exactly two numbers within the pixel bound. The tests stop at the
    // first that fails, so no item is read before the size is known.
    auto point = [&](const char* key, Vector2& out) {
        if (!c.contains(key) || !c[key].is_array() || c[key].size() != 2 || !Pixel(c[key][0], out.x) || !Pixel(c[key][1], out.y)) {
            error = std::string("'") + key + "' must be [x, y] in window pixels, from -" + Format(kMaxPixels) + " to " + Format(kMaxPixels);
            return false;
        }
        return true;
    };
    Vector2 from, to;
    if (!point("from", from) || !point("to", to)) return false;
    double seconds = 0.3;
    if (!Number(c, "seconds", 0, kMaxSeconds, seconds, error)) return false;
    if (!hooks.pointer) return error = "no input in this build", false;
    // At least one move, so that a drag of 0 seconds still reaches its end point.
    long long frames = std::max(1LL, std::llround(seconds / frameSeconds_));
    if (!hooks.pointer("down", from.x, from.y, error)) return false;
    RunFrames(1);
    for (long long i = 1; i <= frames && !Stopping(); ++i) {
        // i starts at 1 because the press already stands at the start, and the last step has the
        // fraction 1. In the default 0.3 s at 1/60 s a frame there are 18 moves, and the 9th is
        // halfway: from x 100 to 200 it is at 150.
        Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
        if (!hooks.pointer("move", p.x, p.y, error)) return false;
        RunFrames(1);
    }
    // The release is also sent when closing cut the moves short, so the button is not left down.
    if (!hooks.pointer("up", to.x, to.y, error)) return false;
    RunFrames(1);
    answer = {{"frame", Time::frameCount}};
    return true;
}
