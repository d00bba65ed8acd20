#include "platform/app/driver.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

namespace {

using Json = nlohmann::json;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        default: return "info";
    }
}

// JSON equality with a tolerance for floating point, so 0.1 read back as a float matches.
bool SameValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-5 * std::max(1.0, std::fabs(b.get<double>()));
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

bool Text(const Json& c, const char* key, std::string& out, std::string& error, bool required = true) {
    if (!c.contains(key)) {
        if (required) error = std::string("missing argument '") + key + "'";
        return !required;
    }
    if (!c[key].is_string()) return error = std::string("argument '") + key + "' must be a string", false;
    out = c[key].get<std::string>();
    return true;
}

struct FieldTargetRef {
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;   // null for the pseudo-field "enabled"
    Component* component = nullptr;
    void* object = nullptr;
};

bool ComponentOn(GameObject* go, const TypeInfo* type, Component*& out) {
    for (const auto& c : go->components())
        if (!c->IsDestroyed() && type->cast && type->cast(c.get())) return out = c.get(), true;
    return false;
}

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
    std::vector<Component*> found;
    for (Component* each : world->AllComponents())
        if (type->cast && type->cast(each)) found.push_back(each);
    if (found.empty()) return error = "no object carries a component '" + typeName + "'", false;
    if (found.size() > 1)
        return error = std::to_string(found.size()) + " objects carry a component '" + typeName + "'; give a path", false;
    component = found.front();
    return true;
}

bool ResolveField(const Json& c, FieldTargetRef& t, std::string& error) {
    std::string fieldName;
    if (!Text(c, "field", fieldName, error)) return false;
    if (!ResolveComponent(c, t.type, t.component, error, false)) return false;
    t.field = t.type->FindField(fieldName);
    if (!t.field && fieldName != "enabled") return error = "component '" + t.type->name + "' has no field '" + fieldName + "'", false;
    if (t.field && t.field->isStatic) return true;
    if (!ResolveComponent(c, t.type, t.component, error, true)) return false;
    t.object = FieldTarget(*t.type, t.component);
    return true;
}

}  // namespace

Driver::Driver(std::function<void()> runFrame, float frameSeconds) : runFrame_(std::move(runFrame)), frameSeconds_(frameSeconds) {}

std::string Driver::Handle(const std::string& line) {
    Json answer;
    std::string error;
    Json c;
    try {
        c = Json::parse(line);
    } catch (const Json::parse_error& e) {
        return Json{{"ok", false}, {"error", std::string("malformed command: ") + e.what()}}.dump();
    }
    if (!c.is_object() || !c.contains("cmd") || !c["cmd"].is_string())
        return Json{{"ok", false}, {"error", "malformed command: expected {\"cmd\": NAME, ...}"}}.dump();
    std::string cmd = c["cmd"].get<std::string>();
    bool ok = Dispatch(cmd, c, answer, error);
    if (!ok) return Json{{"ok", false}, {"error", cmd + ": " + error}}.dump();
    if (!answer.is_object()) answer = Json::object();
    Json out = Json{{"ok", true}};
    out.update(answer);
    return out.dump();
}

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
            if (!c.contains("x") || !c.contains("y") || !c["x"].is_number() || !c["y"].is_number())
                return error = "needs numbers 'x' and 'y' in window pixels", false;
            if (!hooks.pointer) return error = "no input in this build", false;
            return hooks.pointer(phase, c["x"].get<float>(), c["y"].get<float>(), error);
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
        quit_ = true;
        return true;
    }
    if (auto it = hooks.commands.find(cmd); it != hooks.commands.end()) return it->second(c, answer, error);
    error = "unknown command";
    return false;
}

void Driver::RunFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) runFrame_();
}

bool Driver::Step(const Json& c, Json& answer, std::string& error) {
    int frames = 1;
    if (c.contains("frames")) {
        if (!c["frames"].is_number_integer() || c["frames"].get<long long>() < 0 || c["frames"].get<long long>() > 10000000)
            return error = "'frames' must be a whole number from 0", false;
        frames = c["frames"].get<int>();
    } else if (c.contains("seconds")) {
        if (!c["seconds"].is_number() || c["seconds"].get<double>() < 0) return error = "'seconds' must be a number from 0", false;
        frames = static_cast<int>(std::lround(c["seconds"].get<double>() / frameSeconds_));
    }
    RunFrames(frames);
    answer = {{"frame", Time::frameCount}, {"time", Time::time}};
    return true;
}

bool Driver::ReadField(const Json& c, Json& value, std::string& error) {
    FieldTargetRef t;
    if (!ResolveField(c, t, error)) return false;
    value = t.field ? t.field->write(t.object) : Json(t.component->enabled());
    return true;
}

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
    ctx.resolve = [](const std::string& path) { return World::Current()->FindPath(path); };
    std::string why;
    if (!t.field->read(t.object, c["value"], ctx, why)) return error = "field '" + t.field->name + "': " + why, false;
    answer = {{"value", t.field->write(t.object)}};
    return true;
}

bool Driver::Wait(const Json& c, Json& answer, std::string& error) {
    double timeout = 10;
    if (c.contains("timeout")) {
        if (!c["timeout"].is_number() || c["timeout"].get<double>() < 0) return error = "'timeout' must be seconds from 0", false;
        timeout = c["timeout"].get<double>();
    }
    int maxFrames = static_cast<int>(std::lround(timeout / frameSeconds_));
    std::function<bool(Json&, std::string&)> check;
    if (c.contains("active")) {
        std::string path;
        if (!Text(c, "path", path, error)) return false;
        if (!c["active"].is_boolean()) return error = "'active' takes true or false", false;
        bool wanted = c["active"].get<bool>();
        check = [path, wanted](Json& seen, std::string&) {
            GameObject* go = World::Current()->FindPath(path);
            bool active = go && go->activeInHierarchy();
            seen = active;
            return active == wanted;
        };
    } else {
        if (!c.contains("equals")) return error = "needs 'equals' (with component and field) or 'active'", false;
        Json wanted = c["equals"];
        Json probe = c;
        std::string first;
        Json seen;
        if (!ReadField(probe, seen, first)) {
            // The object may appear later (a scene still loading); only a bad type or field fails at once.
            if (first.rfind("unknown component", 0) == 0 || first.find("has no field") != std::string::npos)
                return error = first, false;
        }
        check = [this, probe, wanted](Json& value, std::string& why) {
            return ReadField(probe, value, why) && SameValue(value, wanted);
        };
    }
    Json seen;
    std::string why;
    for (int frame = 0;; ++frame) {
        why.clear();
        if (check(seen, why)) {
            answer = {{"frame", Time::frameCount}, {"time", Time::time}, {"value", seen}};
            return true;
        }
        if (frame >= maxFrames || quit_) break;
        RunFrames(1);
    }
    error = "timed out after " + std::to_string(timeout) + " s" + (why.empty() ? ", last value " + seen.dump() : ": " + why);
    return false;
}

bool Driver::Find(const Json& c, Json& answer, std::string& error) {
    std::string typeName;
    if (!Text(c, "component", typeName, error)) return false;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return error = "unknown component type '" + typeName + "'", false;
    Json paths = Json::array();
    for (Component* each : World::Current()->AllComponents())
        if (type->cast && type->cast(each)) paths.push_back(each->gameObject()->Path());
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
    for (const auto& comp : go->components())
        if (const TypeInfo* info = TypeRegistry::Of(comp.get())) components.push_back(info->name);
    answer = {{"path", go->Path()},     {"active", go->activeInHierarchy()}, {"activeSelf", go->activeSelf()},
              {"position", {p.x, p.y, p.z}}, {"rotation", {e.x, e.y, e.z}}, {"tag", go->tag}, {"layer", go->layer},
              {"components", components}};
    Rect r;
    if (hooks.uiRect && hooks.uiRect(go, r)) answer["rect"] = {r.x, r.y, r.width, r.height};
    for (auto& describe : hooks.describe) describe(go, answer);
    return true;
}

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

bool Driver::Store(const Json& c, bool set, Json& answer, std::string& error) {
    std::string key;
    if (!Text(c, "key", key, error)) return false;
    if (set) {
        if (c.contains("int") && c["int"].is_number_integer()) SettingsStore::SetInt(key, c["int"].get<int>());
        else if (c.contains("float") && c["float"].is_number()) SettingsStore::SetFloat(key, c["float"].get<float>());
        else if (c.contains("string") && c["string"].is_string()) SettingsStore::SetString(key, c["string"].get<std::string>());
        else return error = "needs one of 'int' (whole number), 'float' (number) or 'string'", false;
        if (!SettingsStore::Save()) return error = "the store could not be written (see the log)", false;
    }
    auto value = SettingsStore::Get(key);
    answer = {{"key", key}, {"exists", value.has_value()}};
    if (value) {
        switch (value->type) {
            case StoreValue::Type::Int: answer["type"] = "int", answer["value"] = value->i; break;
            case StoreValue::Type::Float: answer["type"] = "float", answer["value"] = value->f; break;
            case StoreValue::Type::String: answer["type"] = "string", answer["value"] = value->s; break;
        }
    }
    return true;
}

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
    float x = r.x + r.width / 2, y = r.y + r.height / 2;
    GameObject* target = hooks.targetAt ? hooks.targetAt(x, y) : nullptr;
    if (!hooks.pointer("down", x, y, error)) return false;
    RunFrames(1);
    if (!hooks.pointer("up", x, y, error)) return false;
    RunFrames(1);
    answer = {{"took", target != nullptr}, {"target", target ? Json(target->Path()) : Json(nullptr)}, {"x", x}, {"y", y}};
    return true;
}

bool Driver::Drag(const Json& c, Json& answer, std::string& error) {
    auto point = [&](const char* key, Vector2& out) {
        if (!c.contains(key) || !c[key].is_array() || c[key].size() != 2 || !c[key][0].is_number() || !c[key][1].is_number()) {
            error = std::string("'") + key + "' must be [x, y] in window pixels";
            return false;
        }
        out = Vector2(c[key][0].get<float>(), c[key][1].get<float>());
        return true;
    };
    Vector2 from, to;
    if (!point("from", from) || !point("to", to)) return false;
    double seconds = 0.3;
    if (c.contains("seconds")) {
        if (!c["seconds"].is_number() || c["seconds"].get<double>() < 0) return error = "'seconds' must be a number from 0", false;
        seconds = c["seconds"].get<double>();
    }
    if (!hooks.pointer) return error = "no input in this build", false;
    int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds_)));
    if (!hooks.pointer("down", from.x, from.y, error)) return false;
    RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = Vector2::Lerp(from, to, static_cast<float>(i) / frames);
        if (!hooks.pointer("move", p.x, p.y, error)) return false;
        RunFrames(1);
    }
    if (!hooks.pointer("up", to.x, to.y, error)) return false;
    RunFrames(1);
    answer = {{"frame", Time::frameCount}};
    return true;
}
