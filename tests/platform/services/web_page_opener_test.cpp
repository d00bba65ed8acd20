/*
 * Checks that web addresses reach an external opener program as one unchanged argument, and that
 * anything else is refused with an error line. The fixture can write a small shell script that
 * stands in for the opener and saves its arguments to a file in a temporary folder. Tests choose
 * the opener and the headless setting, call Open, and then compare that file, the list of requests
 * and the log's error count.
 */
#include "platform/services/web_page_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"

namespace {

class WebPageOpenerTest : public ::testing::Test {
protected:
    WebPageOpenerTest() {
        Log::SetEcho(false);
        Statics::ResetAll();
        // The log is cleared so that each test counts its errors from zero.
        Log::Clear();
        dir = std::filesystem::temp_directory_path() /
              ("mudline-opener-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir);
    }
    ~WebPageOpenerTest() override {
        Statics::ResetAll();
        // A failed removal is reported here instead of being thrown from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // A stand-in opener that writes its argument count and each argument on a line of its own.
    std::string Recorder() {
        std::filesystem::path script = dir / "opener.sh";
        // The script writes to a temporary name beside itself and renames it to `args` as its last
        // step. A poll that finds `args` therefore sees the complete text.
        std::ofstream(script) << "#!/bin/sh\nout=\"$(dirname \"$0\")/args\"\necho \"$#\" > \"$out.tmp\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\nmv \"$out.tmp\" \"$out\"\n";
        // The script is started as a program, so it needs the execute permission.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }

    // The opener is a process of its own and may still be running when Open returns, so this polls
    // up to 200 times at 10 ms, about two seconds. If the file never appears, the result is empty
    // and the caller's comparison fails.
    std::string RecordedArguments() {
        for (int i = 0; i < 200 && !std::filesystem::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
};

// Addresses a shell would split, expand or run commands from.
const char* const kShellLikeAddresses[] = {
    "https://example.org/a;touch${IFS}pwned",
    "https://example.org/$(touch pwned)?q=`id`",
    "https://example.org/page?a=1&b=2|cat>pwned",
    "https://example.org/it's \"quoted\" *",
};

TEST_F(WebPageOpenerTest, TheAddressIsOneArgumentHoweverItReadsToAShell) {
    for (const char* url : kShellLikeAddresses) {
        SCOPED_TRACE(url);
        std::vector<std::string> arguments = WebPageOpener::Arguments(url);
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[0], "xdg-open");
        EXPECT_EQ(arguments[1], url);
    }
}

TEST_F(WebPageOpenerTest, TheStartedOpenerReceivesTheAddressUnchangedAndNothingRuns) {
    WebPageOpener::opener = Recorder();
    WebPageOpener::headless = false;
    // The address now carries two embedded commands, one after a semicolon and one in `$(...)`,
    // each of which would create its own file.
    const std::string url = kShellLikeAddresses[0] + std::string("&x=$(touch pwned2)");
    ASSERT_TRUE(WebPageOpener::Open(url));
    // The script writes the argument count first, so "1" shows that the address was not split.
    EXPECT_EQ(RecordedArguments(), "1\n" + url + "\n");
    // A shell would have run both commands in the working folder.
    for (const char* made : {"pwned", "pwned2"}) {
        EXPECT_FALSE(std::filesystem::exists(made)) << made;
        // Removing the file after the check keeps one failed run from failing the next.
        std::filesystem::remove(made);
    }
}

TEST_F(WebPageOpenerTest, HeadlessTheRequestIsOnlyLogged) {
    // `headless` is not set here, so this test relies on the reset leaving it on.
    WebPageOpener::opener = Recorder();
    ASSERT_TRUE(WebPageOpener::Open("https://example.org/privacy"));
    // A process started by mistake gets 100 ms to write its file before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
    EXPECT_EQ(WebPageOpener::Requests(), std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(WebPageOpenerTest, OnlyWebAddressesAreHandedToTheOpener) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org", true},
        // An option for the opener, a local file, another program's scheme, nothing after the scheme.
        {"--help", false}, {"-e https://x", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://", false}, {"https:///etc/passwd", false}, {"", false},
        {"https://example.org/\nsecond", false},
    };
    WebPageOpener::opener = Recorder();
    WebPageOpener::headless = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebPageOpener::Acceptable(c.url), c.accepted);
        // Accepted addresses stop here, so Open is called only for refused ones and the request
        // list must stay empty.
        if (c.accepted) continue;
        // Clearing for each row ties exactly one error to each refusal.
        Log::Clear();
        EXPECT_FALSE(WebPageOpener::Open(c.url));
        EXPECT_EQ(Log::ErrorCount(), 1);
    }
    EXPECT_TRUE(WebPageOpener::Requests().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

TEST_F(WebPageOpenerTest, AMissingOpenerIsAnErrorLineNotACrash) {
    // Nothing creates this path, so the process cannot be started, and Open has to report that to
    // its caller.
    WebPageOpener::opener = (dir / "no-such-opener").string();
    WebPageOpener::headless = false;
    EXPECT_FALSE(WebPageOpener::Open("https://example.org"));
    EXPECT_EQ(Log::ErrorCount(), 1);
}

}  // namespace
