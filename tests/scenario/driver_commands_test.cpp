/*
 * Runs the game as a child process and checks what it answers to one-line JSON commands: results
 * for well-formed ones, an error naming the cause for mistakes, and an orderly end on SIGTERM.
 * Fixture tests get a fresh game in a new directory from the constructor; the signal and input
 * tests build their own, since one reuses its directory and the other passes a scene. Commands go
 * out one at a time and block until answered, so later expectations rest on the state earlier
 * commands left. Finish() closes a test because it sends quit and returns the exit code.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "driver_process.h"

using nlohmann::json;

namespace {

// gtest builds a new fixture object for each TEST_F, so nothing stored or changed by one test
// reaches the next. When an ASSERT leaves a test early, the destructor of game_ kills and reaps
// the child.
class DriverCommands : public ::testing::Test {
protected:
    DriverCommands() : game_(MakeTempDir()) {}
    DriverProcess game_;
};

TEST_F(DriverCommands, AnswersEachCommand) {
    json step = game_.Send({{"cmd", "step"}, {"frames", 30}});
    // ASSERT rather than EXPECT: without a "frame" in the answer the conversion to int below would
    // throw.
    ASSERT_TRUE(step["ok"]) << step.dump();
    int frame = step["frame"];
    json seconds = game_.Send({{"cmd", "step"}, {"seconds", 1.0}});
    // The frame counter runs on across commands and one second counts as 60 frames, so the check
    // is relative: if the first step ended at frame N, this one must end at N + 60.
    EXPECT_EQ(seconds["frame"].get<int>(), frame + 60);

    json set = game_.Send({{"cmd", "set"}, {"component", "GlobalVariables"}, {"field", "softCurrency2"}, {"value", 9}});
    EXPECT_TRUE(set["ok"]) << set.dump();
    // The set above already made the condition true, so this wait should succeed without a timeout
    // argument. The next one uses the other form of the command, a path with its active state
    // instead of a field and a value.
    json wait = game_.Send({{"cmd", "wait"}, {"component", "GlobalVariables"}, {"field", "softCurrency2"}, {"equals", 9}});
    EXPECT_TRUE(wait["ok"]) << wait.dump();
    json active = game_.Send({{"cmd", "wait"}, {"path", "GlobalVariables"}, {"active", true}, {"timeout", 1}});
    EXPECT_TRUE(active["ok"]) << active.dump();

    json found = game_.Send({{"cmd", "find"}, {"component", "ControlVersionNewUpdate"}});
    EXPECT_EQ(found["paths"], json::array({"ControlVersionNewUpdate"}));
    json object = game_.Send({{"cmd", "object"}, {"path", "GlobalVariables"}});
    EXPECT_EQ(object["active"], true);
    // The input test below relies on this size: its x of 270 is the middle of 540, and its 585 is
    // half of 1170.
    json screen = game_.Send({{"cmd", "screen"}});
    EXPECT_EQ(screen["width"], 540);
    EXPECT_EQ(screen["height"], 1170);

    // Quotes, a semicolon and SQL words in a key must be taken as plain text, and the answer must
    // give back the stored value.
    json storeSet = game_.Send({{"cmd", "store_set"}, {"key", "Probe 'quoted'; DROP TABLE x"}, {"string", "v"}});
    EXPECT_EQ(storeSet["value"], "v");
    // The inner braces make a JSON array, so the game receives "args":[3].
    json call = game_.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "GetUpgradeParameter"}, {"args", {3}}});
    EXPECT_EQ(call["result"], 0);
    json log = game_.Send({{"cmd", "log"}});
    EXPECT_TRUE(log["lines"].is_array());
    EXPECT_EQ(game_.Finish(), 0);
}

TEST_F(DriverCommands, MistakesAreAnsweredAndTheGameKeepsRunning) {
    struct Case {
        std::string line;
        std::string mentions;
    };
    // Each line is paired with a piece of text its error must contain. JSON without a "cmd" counts
    // as malformed just like text that is no JSON, while a path that leads nowhere and an object
    // that lacks the component are told apart.
    const Case cases[] = {
        {"not json", "malformed"},
        {R"({"no":"cmd"})", "malformed"},
        {R"({"cmd":"fly"})", "fly: unknown command"},
        {R"({"cmd":"get","component":"Nope","field":"x"})", "unknown component type 'Nope'"},
        {R"({"cmd":"get","component":"GlobalVariables","field":"nope"})", "no field 'nope'"},
        {R"({"cmd":"get","path":"Missing/Path","component":"ControlVersionNewUpdate","field":"enabled"})",
         "no object at path 'Missing/Path'"},
        {R"({"cmd":"get","path":"GlobalVariables","component":"ControlVersionNewUpdate","field":"enabled"})",
         "has no component 'ControlVersionNewUpdate'"},
        {R"({"cmd":"set","component":"GlobalVariables","field":"levelOfGame","value":"seven"})", "expected a whole number"},
        {R"({"cmd":"step","frames":-1})", "'frames'"},
        {R"({"cmd":"object"})", "missing argument 'path'"},
        {R"({"cmd":"call","component":"GlobalVariables","method":"Fly"})", "no callable operation 'Fly'"},
        {R"({"cmd":"call","component":"GlobalVariables","method":"CurrencyAdd","args":[1]})", "argument"},
        {R"({"cmd":"store_set","key":"k"})", "needs one of"},
        {R"({"cmd":"wait","path":"Nowhere","active":true,"timeout":0.1})", "timed out"},
        {R"({"cmd":"pointer","phase":"sideways","x":1,"y":1})", "phase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        json answer = game_.SendRaw(c.line);
        EXPECT_EQ(answer["ok"], false);
        std::string error = answer.value("error", "");
        // This is the check that notices a dead game: SendRaw then makes up an answer whose "ok"
        // is also false, with the error "the game is gone", which contains none of the expected
        // texts.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    json alive = game_.Send({{"cmd", "step"}});
    EXPECT_EQ(alive["ok"], true);
    EXPECT_EQ(game_.Finish(), 0);
}

TEST_F(DriverCommands, LinesThatStoppedTheGameAreRefusedAndItKeepsRunning) {
    struct Case {
        std::string line;
        std::string mentions;
    };
    // The cases go from bytes and numbers the parser must reject, through nesting past 32 levels,
    // to well-formed numbers outside an argument's range. The frame limit matches the seconds
    // limit: 3600 s at 60 frames a second is 216000. 4294967298 is 2^32 + 2, so cutting it to 32
    // bits would quietly give 2.
    const Case cases[] = {
        {"\xc3\xa9", "malformed command"},
        {"{\"cmd\":\"get\",\"component\":\"\xff\"}", "malformed command"},
        {R"({"cmd":"step","frames":1e400})", "malformed command"},
        {"{\"cmd\":\"step\",\"frames\":" + std::string(500, '1') + "}", "malformed command"},
        {std::string(60000, '['), "nested deeper than 32 levels"},
        {R"({"cmd":"step","seconds":4e7})", "from 0 to 3600"},
        {R"({"cmd":"step","frames":10000000})", "from 0 to 216000"},
        {R"({"cmd":"wait","path":"GlobalVariables","active":false,"timeout":1e12})", "from 0 to 3600"},
        {R"({"cmd":"type","backspace":2000000000})", "from 0 to 1000"},
        {R"({"cmd":"store_set","key":"SoftCurrency1","int":4294967298})", "from -2147483648 to 2147483647"},
        {R"({"cmd":"set","component":"GlobalVariables","field":"levelOfGame","value":4294967298})", "from -2147483648 to 2147483647"},
        {R"({"cmd":"set","component":"GlobalVariables","field":"levelOfGame","value":1e300})", "from -2147483648 to 2147483647"},
    };
    for (const Case& c : cases) {
        // Shortened because one of the lines is 60000 characters long.
        SCOPED_TRACE(c.line.substr(0, 80));
        // Exchange returns the raw text, which keeps two failures apart: an empty string when the
        // game is gone, and an answer that is not JSON. SendRaw would hide the first behind a
        // made-up answer and throw on the second.
        std::string text = game_.Exchange(c.line);
        ASSERT_FALSE(text.empty()) << "the game stopped\n" << game_.StderrText();
        json answer = json::parse(text, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << "not valid JSON: " << text.substr(0, 200);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer.value("error", "").find(c.mentions), std::string::npos) << answer.dump();
    }
    // A wrapped 4294967298 would show up as 2 here and in the stored key below, instead of the
    // expected 1 and 0.
    EXPECT_EQ(game_.Get("GlobalVariables", "levelOfGame"), 1) << "refused values change nothing";
    EXPECT_EQ(game_.Send({{"cmd", "store"}, {"key", "SoftCurrency1"}})["value"], 0);
    EXPECT_EQ(game_.Send({{"cmd", "step"}})["ok"], true);
    EXPECT_EQ(game_.Finish(), 0) << game_.StderrText();
}

TEST(DriverSignals, TermEndsALongStepAndTheStoreCommits) {
    // Two games use this directory one after the other. The inner block ends the first, destructor
    // included, before the second opens the same data.
    std::string dir = MakeTempDir();
    {
        DriverProcess game(dir);
        ASSERT_EQ(game.Send({{"cmd", "step"}, {"frames", 30}})["ok"], true) << game.StderrText();
        json add = game.Send({{"cmd", "call"}, {"component", "GlobalVariables"}, {"method", "CurrencyAdd"}, {"args", {321, "soft1", true}}});
        ASSERT_EQ(add["ok"], true) << add.dump();
        // An hour of frames, cut short by the signal; a game that ignored it is killed after 60 s.
        std::atomic<bool> answered{false};
        // Send blocks this thread until the step is answered, so the signal has to come from
        // another one. It touches just the process id and the atomic flag, not the pipes. The
        // SIGKILL after 600 waits of 100 ms closes the game's end of the pipe, which turns a hang
        // into a failed check.
        std::thread signaller([&game, &answered] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            game.Signal(SIGTERM);
            for (int i = 0; i < 600 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!answered) game.Signal(SIGKILL);
        });
        auto started = std::chrono::steady_clock::now();
        json step = game.Send({{"cmd", "step"}, {"frames", 216000}});
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Has to come before join(), or the thread would poll for its full minute and then kill
        // the game.
        answered = true;
        signaller.join();
        EXPECT_EQ(step["ok"], false) << step.dump();
        EXPECT_NE(step.value("error", "").find("stopped after"), std::string::npos) << step.dump();
        // The clock started before the command was sent, so the measured time includes the two
        // seconds before the signal.
        EXPECT_LT(seconds, 30) << "the step ran on after the signal";
        // A zero here means the game left through its own exit; death by SIGTERM would come back
        // as 128 + 15 = 143.
        EXPECT_EQ(game.Finish(), 0) << game.StderrText();
    }
    DriverProcess again(dir);
    EXPECT_EQ(again.Get("GlobalVariables", "softCurrency1"), 321) << "what the game held when the signal came was saved";
    EXPECT_EQ(again.Finish(), 0);
}

}  // namespace

namespace {

TEST(DriverInput, PointerKeyTapAndDragReachTheInterface) {
    DriverProcess game(MakeTempDir(), {"--scene", "SmokeTest"});
    json tap = game.Send({{"cmd", "tap"}, {"path", "Interface/PlayButton"}});
    ASSERT_TRUE(tap["ok"]) << tap.dump();
    EXPECT_EQ(tap["took"], true);
    EXPECT_EQ(tap["target"], "Interface/PlayButton");

    json miss = game.Send({{"cmd", "tap"}, {"path", "Interface/Banner/Label"}});
    ASSERT_TRUE(miss["ok"]) << miss.dump();
    // A tap that nothing accepts is still a command carried out: "ok" is true and "took" tells the
    // difference.
    EXPECT_EQ(miss["took"], false);

    json object = game.Send({{"cmd", "object"}, {"path", "Interface/PlayButton"}});
    EXPECT_EQ(object["text"], "PLAY");
    EXPECT_EQ(object["interactable"], true);
    ASSERT_TRUE(object["rect"].is_array());
    // Pointer and rect values share window coordinates in which a larger y lies further down.
    EXPECT_GT(object["rect"][1].get<double>(), 585) << "the button sits in the lower half of the window";

    EXPECT_EQ(game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", 270}, {"y", 900}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", 270}, {"y", 900}})["ok"], true);
    EXPECT_EQ(game.Send({{"cmd", "key"}, {"key", "space"}, {"phase", "down"}})["ok"], true);
    json badKey = game.Send({{"cmd", "key"}, {"key", "no-such-key"}, {"phase", "down"}});
    EXPECT_EQ(badKey["ok"], false);
    json drag = game.Send({{"cmd", "drag"}, {"from", {270, 900}}, {"to", {270, 700}}, {"seconds", 0.25}});
    EXPECT_EQ(drag["ok"], true) << drag.dump();
    // Depends on --headless being among the game's arguments; the refusal is an ordinary answer
    // and the game goes on to Finish().
    EXPECT_EQ(game.Send({{"cmd", "screenshot"}, {"file", "/tmp/x.png"}})["ok"], false) << "no window when headless";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
