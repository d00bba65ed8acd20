/*
 * Checks the driver that takes commands as lines of JSON and answers each with one line of JSON. A
 * test sends a line through Handle and reads the answer, then looks at the frame counter, the
 * settings store or the gauge component to see what the command really did. The frame callback
 * runs no world, it only counts, so large steps stay cheap and a refused command can be shown to
 * have run nothing. Settings go to a memory backend that is taken away again afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/driver.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene/field_registry.h"
#include "platform/store/settings_store.h"

using nlohmann::json;

namespace {

// A component with one integer and one string field, described by name so that `get`, `set` and
// `wait` can reach them.
class Gauge : public Component {
public:
    int count = 0;
    std::string label;
    static void Describe(Fields<Gauge>& f) {
        f("count", &Gauge::count);
        f("label", &Gauge::label);
    }
};

// The driver over a world of one object, with a frame callback that only counts.
class DriverTest : public ::testing::Test {
protected:
    // With 1/60 s per frame, a time in a command turns into 60 frames for each second.
    DriverTest() : driver_([this] { ++frames_; }, 1.0f / 60) {
        Log::SetEcho(false);
        SettingsStore::UseMemoryBackend();
        TypeRegistry::Register<Gauge>("Gauge");
        gauge_ = GameObject::Create("Gauge")->AddComponent<Gauge>();
    }
    // The backend is static and would otherwise carry over into the next test.
    ~DriverTest() override { SettingsStore::SetBackend(nullptr); }

    // The answer to a line, which must be one line of valid JSON with "ok".
    json Send(const std::string& line) {
        std::string text = driver_.Handle(line);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        // The last argument turns exceptions off; bad text comes back as a discarded value, which
        // the checks below can report.
        json answer = json::parse(text, nullptr, false);
        EXPECT_FALSE(answer.is_discarded()) << "not valid JSON: " << text.substr(0, 200);
        EXPECT_TRUE(answer.is_object() && answer.contains("ok")) << text.substr(0, 200);
        // An unreadable answer gets an "ok" that is neither true nor false, so a caller's
        // comparison fails whichever it expected.
        return answer.is_discarded() ? json{{"ok", "unreadable"}} : answer;
    }
    void ExpectRefused(const std::string& line, const std::string& mentions) {
        // Some lines are a megabyte long, so just their beginning goes into the failure message.
        SCOPED_TRACE(line.substr(0, 80));
        json answer = Send(line);
        EXPECT_EQ(answer["ok"], false);
        std::string error = answer.value("error", "");
        EXPECT_NE(error.find(mentions), std::string::npos) << error.substr(0, 300);
    }

    World world_;
    Gauge* gauge_ = nullptr;
    long long frames_ = 0;
    Driver driver_;
};

TEST_F(DriverTest, HostileLinesAreAnsweredWithOneLineOfValidJson) {
    struct Case {
        std::string line;
        std::string mentions;
    };
    // The limits differ by kind. 400 nines overflow a double and fail in the parser, while 300
    // nines still fit and reach the frame limit. The unclosed brackets are reported as too deep,
    // not as bad syntax, so depth is judged first. A name of 70000 letters meets the 65536-byte
    // limit and one of 5000 the 4096-byte limit.
    const Case cases[] = {
        {"\xc3\xa9", "malformed command"},                    // é alone
        {"\xff\xfe\xfd", "malformed command"},                // not UTF-8 at all
        {"{\"cmd\":\"step\",\"frames\":\"\xc3\"}", "malformed command"},
        {"{\"cmd\":\"\xe2\x82\xac\"}", "unknown command"},     // a valid name nobody knows
        {"1e400", "malformed command"},
        {R"({"cmd":"step","frames":1e400})", "malformed command"},
        {R"({"cmd":"step","frames":-1e400})", "malformed command"},
        {"{\"cmd\":\"step\",\"frames\":" + std::string(400, '9') + "}", "malformed command"},
        {"{\"cmd\":\"step\",\"frames\":" + std::string(300, '9') + "}", "216000"},
        {std::string(50000, '['), "nested deeper than 32 levels"},
        {"{\"cmd\":\"set\",\"value\":" + std::string(40000, '{') , "nested deeper than 32 levels"},
        {"{\"cmd\":\"set\",\"value\":" + std::string(33, '[') + std::string(33, ']') + "}", "nested deeper than 32 levels"},
        {std::string(Driver::kMaxLineBytes + 1, ' '), "at most 1048576 bytes"},
        {"{\"cmd\":\"find\",\"component\":\"" + std::string(70000, 'x') + "\"}", "at most 65536 bytes"},
        {"{\"cmd\":\"find\",\"component\":\"" + std::string(5000, 'x') + "\"}", "longer than 4096 bytes"},
        {"{\"cmd\":\"" + std::string(5000, 'x') + "\"}", "longer than 4096 bytes"},
    };
    for (const Case& c : cases) ExpectRefused(c.line, c.mentions);
    // Brackets inside strings are text, not nesting.
    json quoted = Send("{\"cmd\":\"find\",\"component\":\"" + std::string(100, '[') + "\"}");
    // Counted as nesting, a hundred brackets would pass the limit of 32; the lookup of the type
    // shows that the line got through.
    EXPECT_NE(quoted.value("error", "").find("unknown component type"), std::string::npos) << quoted.dump();
    // After all these refusals the same driver still carries out an ordinary command.
    EXPECT_EQ(Send(R"({"cmd":"step"})")["ok"], true);
}

TEST_F(DriverTest, ErrorTextsAndStoredStringsWithBadBytesComeOutReplaced) {
    // The parser's message quotes the bad input, so the error text itself would break the answer
    // if the byte were copied as it is.
    json answer = Send("\xc3");
    EXPECT_NE(answer["error"].get<std::string>().find("\xef\xbf\xbd"), std::string::npos) << "U+FFFD in place of the byte";
    SettingsStore::SetString("name", std::string("Re\xffx"));
    json stored = Send(R"({"cmd":"store","key":"name"})");
    EXPECT_EQ(stored["value"], "Re\xef\xbf\xbdx");
    // The first byte announces a two-byte character but "(" cannot continue it, so one byte is
    // replaced and the bracket stays.
    gauge_->label = "\xc3(";
    EXPECT_EQ(Send(R"({"cmd":"get","component":"Gauge","field":"label"})")["value"], "\xef\xbf\xbd(");
}

TEST_F(DriverTest, StepWaitAndDragAreBounded) {
    struct Case {
        std::string line;
        std::string mentions;
    };
    // The frame limit is an hour at 60 frames a second: 3600 x 60 = 216000. The two huge integers
    // are the largest unsigned and signed 64-bit values; the first would turn into -1 if it were
    // read as signed. The coordinate 1e39 fits a double but not a float.
    const Case cases[] = {
        {R"({"cmd":"step","frames":216001})", "from 0 to 216000"},
        {R"({"cmd":"step","frames":-1})", "from 0 to 216000"},
        {R"({"cmd":"step","frames":18446744073709551615})", "from 0 to 216000"},
        {R"({"cmd":"step","frames":9223372036854775807})", "from 0 to 216000"},
        {R"({"cmd":"step","seconds":4e7})", "from 0 to 3600"},
        {R"({"cmd":"step","seconds":3600.1})", "from 0 to 3600"},
        {R"({"cmd":"step","seconds":-0.5})", "from 0 to 3600"},
        {R"({"cmd":"wait","path":"Gauge","active":false,"timeout":1e9})", "from 0 to 3600"},
        {R"({"cmd":"drag","from":[0,0],"to":[1,1],"seconds":1e30})", "from 0 to 3600"},
        {R"({"cmd":"drag","from":[1e39,0],"to":[1,1]})", "window pixels"},
        {R"({"cmd":"pointer","phase":"down","x":1e300,"y":0})", "window pixels"},
    };
    for (const Case& c : cases) ExpectRefused(c.line, c.mentions);
    EXPECT_EQ(frames_, 0) << "a refused command runs no frames";
    EXPECT_EQ(Send(R"({"cmd":"step","seconds":1})")["ok"], true);
    EXPECT_EQ(frames_, 60);
    EXPECT_EQ(Send(R"({"cmd":"step","frames":216000})")["ok"], true);
    // The limit itself is accepted; 216001 above is the first count refused.
    EXPECT_EQ(frames_, 60 + 216000);
}

TEST_F(DriverTest, ClosingEndsAStepOrWaitInProgress) {
    // Asked while a command is running, so a long step can end early when the program closes.
    driver_.hooks.stopping = [this] { return frames_ >= 5; };
    ExpectRefused(R"({"cmd":"step","frames":100})", "stopped after 5 of 100 frames");
    EXPECT_EQ(frames_, 5);
    // The gauge stays active, so the condition never holds. The counter is already at 5, so the
    // wait has to stop before its first frame.
    ExpectRefused(R"({"cmd":"wait","path":"Gauge","active":false,"timeout":60})", "stopped");
    EXPECT_EQ(frames_, 5);
}

TEST_F(DriverTest, StoreAndSetRefuseNumbersTheyCannotHold) {
    EXPECT_EQ(Send(R"({"cmd":"store_set","key":"coins","int":7})")["value"], 7);
    // The first value is 2^32 + 2 and would be stored as 2 if its upper bits were dropped. The
    // next two lie one step outside the range of a 32-bit integer at either end, and 2.5 is
    // refused, not rounded.
    const char* refused[] = {
        R"({"cmd":"store_set","key":"coins","int":4294967298})",
        R"({"cmd":"store_set","key":"coins","int":2147483648})",
        R"({"cmd":"store_set","key":"coins","int":-2147483649})",
        R"({"cmd":"store_set","key":"coins","int":18446744073709551615})",
        R"({"cmd":"store_set","key":"coins","int":2.5})",
    };
    for (const char* line : refused) ExpectRefused(line, "from -2147483648 to 2147483647");
    ExpectRefused(R"({"cmd":"store_set","key":"coins","float":1e300})", "'float' must be a number");
    EXPECT_EQ(Send(R"({"cmd":"store","key":"coins"})")["value"], 7) << "a refused value changes nothing";
    // The lowest 32-bit value is itself allowed.
    EXPECT_EQ(Send(R"({"cmd":"store_set","key":"coins","int":-2147483648})")["value"], -2147483648LL);

    ExpectRefused(R"({"cmd":"set","component":"Gauge","field":"count","value":4294967298})", "from -2147483648 to 2147483647");
    ExpectRefused(R"({"cmd":"set","component":"Gauge","field":"count","value":1e20})", "from -2147483648 to 2147483647");
    // `set` follows the same range as `store_set`, and a refused value leaves the field as it was.
    EXPECT_EQ(gauge_->count, 0);
}

TEST_F(DriverTest, AJsonErrorInACommandIsAnsweredAsAnError) {
    // Reading the number 5 as a string throws inside the hook. Handle has to catch it and answer
    // with the command's name in front of the message.
    driver_.hooks.commands["probe"] = [](const json& command, json&, std::string&) {
        return command["name"].get<std::string>() == "x";  // a hook that trusts its argument's type
    };
    ExpectRefused(R"({"cmd":"probe","name":5})", "probe: [json.exception.type_error");
    // The exception leaves the hook usable for the next command.
    EXPECT_EQ(Send(R"({"cmd":"probe","name":"x"})")["ok"], true);
}

}  // namespace

namespace {

// A wait on several conditions ends with the first that holds and says which; a bad condition is
// refused naming its place before any frame runs; the one-condition form answers as it always did.
TEST_F(DriverTest, WaitForAnyOfSeveralConditionsSaysWhichFired) {
    // A driver of its own, whose callback writes the frame number into the gauge: after three
    // frames `count` is 3.
    Driver driver([this] { gauge_->count = static_cast<int>(++frames_); }, 1.0f / 60);
    json fired = json::parse(driver.Handle(
        R"({"cmd":"wait","any":[{"path":"Nowhere","active":true},{"component":"Gauge","field":"count","equals":5},)"
        R"({"path":"Gauge","component":"Gauge","field":"count","equals":3}],"timeout":1})"));
    EXPECT_EQ(fired["ok"], true) << fired.dump();
    // Indices start at 0. The condition on 3 is last in the list but holds at frame 3, two frames
    // before the one on 5; the path that does not exist never holds and is no error.
    EXPECT_EQ(fired["fired"], 2);
    EXPECT_EQ(fired["value"], 3);
    EXPECT_EQ(frames_, 3);
    // Both hold at once: the first in the list.
    fired = json::parse(driver.Handle(
        R"({"cmd":"wait","any":[{"component":"Gauge","field":"count","equals":4},{"path":"Gauge","active":true}]})"));
    // The count is 3 here, so the first condition does not hold yet. Conditions are tested once
    // before any frame runs, and the second is met at once.
    EXPECT_EQ(fired["fired"], 1) << "the object is active already, before any frame";
    EXPECT_EQ(frames_, 3);
    fired = json::parse(driver.Handle(
        R"({"cmd":"wait","any":[{"component":"Gauge","field":"count","equals":4},{"component":"Gauge","field":"count","equals":4}]})"));
    // Both conditions become true on the same frame, and the lower index is reported.
    EXPECT_EQ(fired["fired"], 0);
    EXPECT_EQ(frames_, 4);

    json single = json::parse(driver.Handle(R"({"cmd":"wait","component":"Gauge","field":"count","equals":6})"));
    EXPECT_EQ(single["ok"], true);
    EXPECT_EQ(single["value"], 6);
    // The index belongs to the list form; callers of the one-condition form see no new field.
    EXPECT_FALSE(single.contains("fired"));

    // After 0.1 s, about six frames, neither has held. The answer gives the last value of each:
    // false for the missing object, an empty string for the label.
    json late = json::parse(driver.Handle(
        R"({"cmd":"wait","any":[{"path":"Nowhere","active":true},{"component":"Gauge","field":"label","equals":"x"}],"timeout":0.1})"));
    EXPECT_EQ(late["ok"], false);
    const std::string error = late.value("error", "");
    EXPECT_NE(error.find("timed out after 0.1 s; condition 0: last value false, condition 1: last value \"\""),
              std::string::npos)
        << error;

    const long long before = frames_;
    struct Case {
        const char* line;
        const char* mentions;
    };
    // In two of these cases condition 0 already holds while condition 1 is bad, and the wait is
    // still refused. The whole list must therefore be checked before any condition is allowed to
    // end the wait.
    const Case refused[] = {
        {R"({"cmd":"wait","any":[]})", "'any' takes a list of one or more conditions"},
        {R"({"cmd":"wait","any":{"path":"Gauge","active":true}})", "'any' takes a list"},
        {R"({"cmd":"wait","any":[{"path":"Gauge","active":true},5]})", "condition 1: a condition is an object"},
        {R"({"cmd":"wait","any":[{"path":"Gauge","active":true},{"component":"Gauge","field":"nope","equals":1}]})",
         "condition 1: component 'Gauge' has no field 'nope'"},
        {R"({"cmd":"wait","any":[{"component":"Nothing","field":"x","equals":1}]})", "condition 0: unknown component type 'Nothing'"},
        {R"({"cmd":"wait","any":[{"path":"Gauge","active":"yes"}]})", "condition 0: 'active' takes true or false"},
        {R"({"cmd":"wait","any":[{"path":"Gauge"}]})", "condition 0: needs 'equals'"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.line);
        json answer = json::parse(driver.Handle(c.line));
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer.value("error", "").find(c.mentions), std::string::npos) << answer.dump();
    }
    EXPECT_EQ(frames_, before) << "a refused wait runs no frames";
}

// Queries without a path follow the objects as they come and go, however often they are asked.
TEST_F(DriverTest, QueriesWithoutAPathSeeObjectsComeAndGo) {
    // Both lambdas send the same text every time, so an answer remembered from an earlier query
    // would show up as a wrong one.
    auto find = [this] { return Send(R"({"cmd":"find","component":"Gauge"})")["paths"]; };
    auto get = [this] { return Send(R"({"cmd":"get","component":"Gauge","field":"count"})"); };
    EXPECT_EQ(find(), json::array({"Gauge"}));
    EXPECT_EQ(get()["value"], 0);

    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Gauge>()->count = 2;
    EXPECT_EQ(find(), json::array({"Gauge", "Second"}));
    // `get` without a path needs exactly one carrier. With two it asks for a path and does not
    // pick one, while `find` lists both.
    EXPECT_NE(get().value("error", "").find("2 objects carry a component 'Gauge'; give a path"), std::string::npos);

    // Takes effect at once, without a frame in between, so the very next query must miss the
    // object.
    GameObject::DestroyImmediate(gauge_->gameObject());
    gauge_ = nullptr;
    EXPECT_EQ(find(), json::array({"Second"}));
    // One carrier is left, so `get` works without a path again, now with the second gauge's value.
    EXPECT_EQ(get()["value"], 2);
    GameObject::DestroyImmediate(second);
    // With no carrier left `find` succeeds with an empty list, but `get` is an error because there
    // is no value to return.
    EXPECT_EQ(find(), json::array());
    EXPECT_NE(get().value("error", "").find("no object carries a component 'Gauge'"), std::string::npos);
}

}  // namespace
