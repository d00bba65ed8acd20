// Feeds the real game, one process for the whole run, tens of thousands of generated driver lines:
// random bytes, mutated valid commands, every command with every argument of the wrong type, every
// registered field set to values of every type and to extreme numbers, deep nesting. Each line must
// get one line of valid JSON with "ok", and the game must stay alive and answer to the end.
// MUDLINE_FUZZ_LINES=N runs N lines (default 30000; at least the sweeps and 1000 random lines),
// MUDLINE_FUZZ_SEED=S another random sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "driver_process.h"
#include "game_types.h"
#include "platform/audio/audio_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/scene/field_registry.h"
#include "platform/services/services_types.h"
#include "platform/ui/ui_types.h"

using nlohmann::json;

namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0,
// as atoll does.
long long EnvNumber(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

// Values as JSON text, so numbers no double holds can be written too.
const std::vector<std::string> kValues = {
    "null", "true", "false", "0", "-1", "1", "0.5", "-0.0", "7", "2147483647", "2147483648", "-2147483649",
    "4294967298", "9223372036854775807", "-9223372036854775808", "18446744073709551615", "1e20", "-1e20",
    "3.5e38", "1e300", "-1e300", "1e400", "-1e400", "1e-400", std::string(400, '9'), std::string(300, '7'),
    "\"\"", "\"x\"", "\"\\u00e9\"", "\"\\ud800\"", "\"inf\"", "\"-inf\"", "\"#FF00FF\"", "\"\xc3\xa9\"", "[]",
    "[1,2,3]", "[1e300,0,0]", "[0,0]", "[0,0,0,0]", "[[0,0],[1,1]]", "{}", "{\"a\":1}", "[null]", "[\"x\"]",
};

// What the game registered, for commands that name real types, fields and operations.
struct Catalogue {
    // A type found on no object keeps an empty path; commands for it then leave "path" out, and
    // its field list holds class-level fields alone.
    struct Type {
        std::string name;
        std::string path;  // one object carrying it, empty when none does
        std::vector<std::string> fields;
        std::vector<std::string> methods;
    };
    std::vector<Type> types;     // those found on an object, and those with class-level fields
    // Gets one entry per type found on an object, so an object that was the first hit for three
    // types stands here three times and is drawn three times as often.
    std::vector<std::string> paths;
};

// Builds command lines as text and sends nothing itself. The two sweeps are const and draw no
// random numbers, so they give the same lines for any seed; Random() advances the generator, so
// its sequence depends on the seed and on the order of calls.
class LineMaker {
public:
    // Keeps a reference to the catalogue, which must outlive the maker and stay unchanged while
    // lines are made.
    LineMaker(const Catalogue& catalogue, unsigned seed) : catalogue_(catalogue), random_(seed) {}

    // Every command with each of its arguments replaced by every value.
    std::vector<std::string> WrongArguments() const {
        const std::string path = catalogue_.paths.empty() ? "GlobalVariables" : catalogue_.paths.front();
        // Working templates, each varied one key at a time so that the other arguments stay right
        // and the reader of the changed one is reached. Waits have a timeout of 0 and the
        // screenshot goes to a directory that should not exist, so the templates cost little time
        // and leave no picture behind.
        const std::vector<json> commands = {
            {{"cmd", "step"}, {"frames", 1}},
            {{"cmd", "step"}, {"seconds", 0.01}},
            {{"cmd", "wait"}, {"path", path}, {"active", true}, {"timeout", 0}},
            {{"cmd", "wait"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"equals", 1}, {"timeout", 0}},
            {{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}},
            {{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}, {"value", 1}},
            {{"cmd", "find"}, {"component", "GlobalVariables"}},
            {{"cmd", "object"}, {"path", path}},
            {{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "GetUpgradeParameter"}, {"args", {0}}},
            {{"cmd", "store"}, {"key", "fuzz"}},
            {{"cmd", "store_set"}, {"key", "fuzz"}, {"int", 1}},
            {{"cmd", "store_set"}, {"key", "fuzz"}, {"float", 1.5}},
            {{"cmd", "store_set"}, {"key", "fuzz"}, {"string", "x"}},
            {{"cmd", "tap"}, {"path", path}},
            {{"cmd", "tap"}, {"component", "GlobalVariables"}},
            {{"cmd", "drag"}, {"from", {10, 10}}, {"to", {20, 20}}, {"seconds", 0}},
            {{"cmd", "pointer"}, {"phase", "move"}, {"x", 5}, {"y", 5}},
            {{"cmd", "key"}, {"key", "space"}, {"phase", "up"}},
            {{"cmd", "type"}, {"text", "x"}, {"backspace", 1}, {"enter", false}, {"escape", false}},
            {{"cmd", "events"}, {"sink", "design"}},
            {{"cmd", "ads"}, {"rewarded", "loaded"}, {"interstitial", "empty"}, {"next", "reward"}},
            {{"cmd", "screenshot"}, {"file", "/nonexistent/x.png"}},
            {{"cmd", "screen"}},
            {{"cmd", "log"}},
        };
        std::vector<std::string> lines;
        for (const json& command : commands) {
            // "cmd" is a key like the others, so the command name is replaced too. With 44 values,
            // the two-key step command gives 2 * 44 lines, plus the one with an unknown extra
            // argument: 89.
            for (auto it = command.begin(); it != command.end(); ++it)
                for (const std::string& value : kValues) lines.push_back(Replace(command, it.key(), value));
            lines.push_back(Replace(command, "extra", "1"));
        }
        return lines;
    }

    // Every registered field of every found type set to every value, and read back.
    std::vector<std::string> EveryField() const {
        std::vector<std::string> lines;
        for (const Catalogue::Type& type : catalogue_.types)
            for (const std::string& field : type.fields) {
                // The read goes first, then the writes reuse the same address with "cmd" changed.
                // 15 of the 44 values pass the TakenAsItIs filter, so a field adds 16 lines. A
                // type without an object is addressed by component name alone, which is enough for
                // its class-level fields.
                json get = {{"cmd", "get"}, {"component", type.name}, {"field", field}};
                if (!type.path.empty()) get["path"] = type.path;
                lines.push_back(get.dump());
                json set = get;
                set["cmd"] = "set";
                for (const std::string& value : kValues)
                    if (!TakenAsItIs(value)) lines.push_back(Replace(set, "value", value));
            }
        return lines;
    }

    // Of ten draws, on average one is raw bytes, one deep nesting, three are damaged commands and
    // five come from Valid() unchanged.
    std::string Random() {
        switch (Pick(10)) {
            case 0: return RandomBytes();
            case 1: return Nesting();
            case 2: case 3: case 4: return Mutate(Valid());
            default: return Valid();
        }
    }

private:
    // Values a field takes as they are: left out of the sweep over every field, where they would
    // set every internal counter and flag of the game at once; mutated commands still try them.
    static bool TakenAsItIs(const std::string& value) {
        // Compares the spelling, not the number: a new entry in kValues joins the field sweep
        // unless exactly the same text is added here.
        return value == "null" || value == "true" || value == "false" || value == "0" || value == "-1" || value == "1" ||
               value == "7" || value == "0.5" || value == "-0.0" || value == "[]" || value == "{}" || value == "\"\"" ||
               value == "\"x\"" || value == "[0,0]" || value == "[0,0,0,0]" || value == "[1,2,3]" || value == "[null]" ||
               value == "[\"x\"]" || value == "\"inf\"" || value == "\"-inf\"" || value == "\"#FF00FF\"" ||
               value == "\"\\u00e9\"" || value == "\"\xc3\xa9\"" || value == "[[0,0],[1,1]]" || value == "{\"a\":1}" ||
               value == "2147483647" || value == "-9223372036854775808" || value == "9223372036854775807" ||
               value == "1e-400";
    }

    static std::string Replace(const json& command, const std::string& key, const std::string& value) {
        json copy = command;
        copy[key] = "\x01";
        std::string text = copy.dump();
        size_t at = text.find("\"\\u0001\"");
        return text.substr(0, at) + value + text.substr(at + 8);
    }

    // Gives 0 to n - 1. n must not be 0: n - 1 would wrap to the largest size_t and the index
    // drawn would lie outside the list, so callers test for an empty list first or rely on the
    // catalogue holding types.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    template <class T>
    const T& Any(const std::vector<T>& items) { return items[Pick(items.size())]; }

    std::string RandomBytes() {
        std::string line;
        size_t length = 1 + Pick(80);
        for (size_t i = 0; i < length; ++i) {
            char c = static_cast<char>(Pick(256));
            // A newline would split the text into two commands while Exchange reads one answer,
            // and later answers would be matched with the wrong lines.
            line.push_back(c == '\n' ? '{' : c);
        }
        // Keeps a line of nothing but blanks out of the run; Mutate ends with the same guard.
        if (line.find_first_not_of(" \t\r") == std::string::npos) line.push_back('x');
        return line;
    }

    std::string Nesting() {
        // 31, 32 and 33 sit around the 32-level limit, and the large depths go far beyond it.
        // Inside a set or call the command object adds a level of its own, so a depth of 32
        // becomes 33 there.
        static const size_t depths[] = {31, 32, 33, 100, 5000, 60000};
        size_t depth = depths[Pick(6)];
        std::string open, close;
        for (size_t i = 0; i < depth; ++i) {
            bool array = Pick(2) == 0;
            open += array ? "[" : "{\"a\":";
            close += array ? ']' : '}';
        }
        // Closers were collected in opening order and must come out reversed: an array holding an
        // object collects "]}", which turns into "}]" to complete [{"a":1}]. One time in three
        // they are left off, giving a line that breaks off in the middle.
        std::reverse(close.begin(), close.end());
        std::string inner = open + "1" + (Pick(3) == 0 ? "" : close);
        switch (Pick(3)) {
            case 0: return inner;
            case 1: return "{\"cmd\":\"set\",\"component\":\"GlobalVariables\",\"field\":\"levelOfGame\",\"value\":" + inner + "}";
            default: return "{\"cmd\":\"call\",\"component\":\"GlobalVariables\",\"method\":\"CurrencyAdd\",\"args\":" + inner + "}";
        }
    }

    // Works on its own copy and applies one to four edits. Deleting or cutting can empty the line,
    // and the loop stops then, since there is no position left to pick.
    std::string Mutate(std::string line) {
        size_t edits = 1 + Pick(4);
        for (size_t e = 0; e < edits && !line.empty(); ++e) {
            size_t at = Pick(line.size());
            switch (Pick(6)) {
                case 0: line.erase(at, 1); break;
                case 1: line.insert(at, 1, static_cast<char>(Pick(255) + 1)); break;
                case 2: line[at] = static_cast<char>(Pick(256)); break;
                // Repeats up to 15 characters in place, which can double keys, quotes or brackets.
                case 3: line.insert(at, line.substr(at, Pick(16))); break;
                case 4: line.resize(at); break;
                default: {
                    // A value in place of whatever follows a colon.
                    size_t colon = line.find(':', at);
                    if (colon == std::string::npos) break;
                    // The old value is taken to end at the next comma or closing brace: with the
                    // colon after "frames", {"cmd":"step","frames":2} can become
                    // {"cmd":"step","frames":[null]}. A value with a comma inside is replaced up
                    // to that comma, which leaves broken JSON behind. With neither character left,
                    // the rest of the line is replaced.
                    size_t end = line.find_first_of(",}", colon);
                    line.replace(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1, Any(kValues));
                }
            }
        }
        // Runs after the edits because an inserted or overwritten byte may be a newline.
        for (char& c : line)
            if (c == '\n') c = ' ';
        if (line.find_first_not_of(" \t\r") == std::string::npos) line = "x";
        return line;
    }

    // Gives commands of the right form that name registered things; the values spliced into set,
    // store_set and call still come from kValues and may be refused. catalogue_.types must not be
    // empty, which the test asserts before it creates the maker.
    std::string Valid() {
        const Catalogue::Type& type = Any(catalogue_.types);
        const std::string path = catalogue_.paths.empty() ? "" : Any(catalogue_.paths);
        json c;
        switch (Pick(14)) {
            // Few frames here, and a timeout of 0.02 in the next case, keep tens of thousands of
            // lines quick.
            case 0: c = {{"cmd", "step"}, {"frames", Pick(3)}}; break;
            case 1: c = {{"cmd", "wait"}, {"path", path}, {"active", Pick(2) == 0}, {"timeout", 0.02}}; break;
            case 2:
            case 3:
                // Any() cannot draw from an empty list, so a type without fields is looked up
                // instead.
                if (type.fields.empty()) return json{{"cmd", "find"}, {"component", type.name}}.dump();
                c = {{"cmd", Pick(2) ? "get" : "set"}, {"component", type.name}, {"field", Any(type.fields)}};
                if (!type.path.empty()) c["path"] = type.path;
                if (c["cmd"] == "set") return Replace(c, "value", Any(kValues));
                break;
            case 4: c = {{"cmd", "find"}, {"component", type.name}}; break;
            case 5: c = {{"cmd", "object"}, {"path", path}}; break;
            case 6:
                // Operations with arguments they cannot take: the argument readers are what is tried.
                if (type.methods.empty() || type.path.empty()) return json{{"cmd", "screen"}}.dump();
                c = {{"cmd", "call"}, {"path", type.path}, {"component", type.name}, {"method", Any(type.methods)}};
                // Gives, for example, ["x",1e300,{},[],{},[]]: six arguments, starting with a
                // string or null.
                return Replace(c, "args", "[" + std::string(Pick(2) ? "\"x\"," : "null,") + Any(kValues) + ",{},[],{},[]]");
            case 7: c = {{"cmd", "store"}, {"key", "fuzz" + std::to_string(Pick(8))}}; break;
            case 8: {
                static const char* kinds[] = {"int", "float", "string"};
                // Eight keys are shared with the store command above, so reads meet values written
                // earlier as another kind.
                c = {{"cmd", "store_set"}, {"key", "fuzz" + std::to_string(Pick(8))}};
                return Replace(c, kinds[Pick(3)], Any(kValues));
            }
            // Reaches x 599 and y 1199, a little past the 540 by 1170 window, so some positions
            // fall outside it.
            case 9: c = {{"cmd", "pointer"}, {"phase", Pick(2) ? "move" : "up"}, {"x", Pick(600)}, {"y", Pick(1200)}}; break;
            case 10: c = {{"cmd", "type"}, {"text", "ab"}, {"backspace", Pick(3)}}; break;
            case 11: c = {{"cmd", "events"}, {"sink", Pick(2) ? "design" : "events"}}; break;
            case 12: c = {{"cmd", "ads"}}; break;
            default: c = {{"cmd", "log"}}; break;
        }
        return c.dump();
    }

    const Catalogue& catalogue_;
    std::mt19937 random_;
};

// Combines two sources: the registry filled in this test process supplies the names of types,
// fields and methods, and the running game says through "find" where a component of that type
// exists. The register calls must come first, or there is nothing to walk through.
Catalogue Discover(DriverProcess& game) {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
    RegisterGameTypes();
    Catalogue catalogue;
    for (const auto& info : TypeRegistry::All()) {
        Catalogue::Type type{info->name, "", {}, {}};
        json found = game.Send({{"cmd", "find"}, {"component", info->name}});
        if (found["ok"] == true && !found["paths"].empty()) type.path = found["paths"][0];
        bool anyStatic = false;
        for (const FieldInfo& field : info->fields) {
            // An instance field needs an object to be read from; a class-level one can be
            // addressed without.
            if (field.isStatic || !type.path.empty()) type.fields.push_back(field.name);
            anyStatic = anyStatic || field.isStatic;
        }
        for (const MethodInfo& method : info->methods) type.methods.push_back(method.name);
        if (!type.path.empty()) catalogue.paths.push_back(type.path);
        // Types with neither an object nor a class-level field are dropped, as commands could not
        // reach anything in them. The path was copied to the list above first because the move
        // empties the type.
        if (!type.path.empty() || anyStatic) catalogue.types.push_back(std::move(type));
    }
    return catalogue;
}

// Goes from ordered to random: wait for the menu, build the catalogue, send both sweeps, push
// flags and whole numbers to odd values, then fill up with random lines. It is all one game, so a
// failure may depend on lines sent well before it.
TEST(DriverFuzz, EveryLineGetsOneAnswerAndTheGameStaysAlive) {
    const long long total = EnvNumber("MUDLINE_FUZZ_LINES", 30000);
    const unsigned seed = static_cast<unsigned>(EnvNumber("MUDLINE_FUZZ_SEED", 13));
    DriverProcess game(MakeTempDir());
    // The menu with the first level loaded behind it: the objects a player meets first.
    ASSERT_TRUE(game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 30)) << game.StderrText();
    ASSERT_TRUE(game.WaitFor("LoadingScreen", "CanvasGroup", "alpha", 0, 10)) << game.StderrText();
    Catalogue catalogue = Discover(game);
    // Guards against a run that passes because little was found: an almost empty catalogue would
    // shrink the sweeps without failing anything.
    ASSERT_GT(catalogue.types.size(), 50u) << "the real scenes are loaded";

    LineMaker maker(catalogue, seed);
    std::vector<std::string> lines = maker.WrongArguments();
    for (std::string& line : maker.EveryField()) lines.push_back(std::move(line));

    auto started = std::chrono::steady_clock::now();
    long long sent = 0, failures = 0;
    // A refusal is as good as a success here; what counts is a JSON object with a boolean "ok".
    // Parsing does not throw, so an empty reply from a dead game also ends up as a reported
    // failure. The report dumps with replacement characters because the line may hold invalid
    // UTF-8, on which a plain dump() would throw.
    auto check = [&](const std::string& line) {
        ++sent;
        std::string text = game.Exchange(line);
        json answer = json::parse(text, nullptr, false);
        if (!answer.is_discarded() && answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean()) return true;
        ADD_FAILURE() << "line " << sent << ": " << json(line.substr(0, 300)).dump(-1, ' ', false, json::error_handler_t::replace)
                      << "\nanswer: " << json(text.substr(0, 300)).dump(-1, ' ', false, json::error_handler_t::replace)
                      << "\n" << game.StderrText().substr(0, 4000);
        return false;
    };
    for (const std::string& line : lines)
        if (!check(line) && ++failures > 5) return;
    // Each flag and whole number of every component in turn taken to values it can hold but its
    // component may not expect, run for a few frames, and put back.
    for (const Catalogue::Type& type : catalogue.types) {
        for (const std::string& field : type.fields) {
            json get = {{"cmd", "get"}, {"component", type.name}, {"field", field}};
            if (!type.path.empty()) get["path"] = type.path;
            // A refused read has no "value", which gives null here, so no attempts are made and
            // the field is skipped.
            json value = game.Send(get)["value"];
            ++sent;
            std::vector<json> tries;
            if (value.is_boolean()) tries = {!value.get<bool>()};
            else if (value.is_number_integer()) tries = {-1, 0, 1000000, 2147483647};
            if (tries.empty()) continue;
            json set = get;
            set["cmd"] = "set";
            for (const json& attempt : tries) {
                set["value"] = attempt;
                // Two frames run after each accepted line, so that the components update with the
                // odd value in place. If the set itself gets no proper answer, the step is not
                // sent.
                if (!check(set.dump()) || !check(R"({"cmd":"step","frames":2})")) {
                    if (++failures > 5) return;
                }
            }
            // Restored before the next field, so that odd values are tried one field at a time
            // instead of piling up.
            set["value"] = value;
            check(set.dump());
        }
    }
    // Fixes the size of the ordered part before random lines are added. With a total of 30000, a
    // sweep of 12000 lines is followed by 18000 random ones; a sweep of 40000 still gets 1000,
    // ending at 41000.
    const long long swept = sent;
    // The sweeps run whole; random lines make up the rest.
    while (sent < std::max(total, swept + 1000)) {
        if (!check(maker.Random()) && ++failures > 5) return;
        if (sent % 500 == 0) {
            // Still alive, and this answer is this command's: no line got two answers or none.
            json step = game.Send({{"cmd", "step"}});
            ASSERT_TRUE(step["ok"] == true && step.contains("frame")) << step.dump() << "\n" << game.StderrText().substr(0, 4000);
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The seed is printed so that the random part can be repeated through MUDLINE_FUZZ_SEED.
    std::printf("driver fuzz: %lld lines (%lld of them sweeping every command and field, seed %u) in %.1f s\n", sent,
                swept, seed, seconds);
    json alive = game.Send({{"cmd", "get"}, {"component", "GlobalVariables"}, {"field", "levelOfGame"}});
    // Checks that a value comes back but not which one, since random lines may have changed the
    // level.
    EXPECT_TRUE(alive["ok"] == true && alive.contains("value")) << alive.dump();
    EXPECT_EQ(game.Finish(), 0) << game.StderrText().substr(0, 4000);
}

}  // namespace
