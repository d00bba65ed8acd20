/*
 * Turns argv into a CommandLine, one left-to-right pass in Parse, and holds the help text in
 * Usage. Each argument goes through a chain of comparisons; options with a value fetch it through
 * one lambda, and the two parse helpers check numbers strictly. Values outside their limits never
 * reach the result: they set `error`, which also ends the pass, so the first bad argument is the
 * one reported. Settings read before the error stay filled in, so a caller has to look at `error`
 * before using the rest.
 */
#include "platform/app/command_line.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace {

// The whole text must be one decimal number: "12x" stops before the end, "" and "+5" do not parse,
// and too many digits give an error code instead of wrapping. `out` may already hold the number
// when the range check fails, so callers use it only after true.
bool ParseInt(std::string_view text, long long min, long long max, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

// A plain decimal number of seconds from 0 to `max`, fractions allowed ("0.5", "2").
bool ParseSeconds(std::string_view text, double max) {
    // Fixed format leaves out exponents: "1e3" stops at the "e" and fails the end check.
    // from_chars also reads "inf" and "nan"; the comparisons with 0 and `max` turn both away,
    // since any comparison with nan is false.
    double seconds = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
    return ec == std::errc() && !text.empty() && end == text.data() + text.size() && seconds >= 0 && seconds <= max;
}

}  // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine cl;
    // Starts at 1 because argv[0] is the program's name. The test of `error` stops the pass at the
    // first bad argument, so a later one cannot overwrite the message.
    for (int i = 1; i < argc && cl.error.empty(); ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Splits "--name=value" at the first "=" only, so
        // "--call=GameController.LoadBonusLevel=Arcade" gives the value
        // "GameController.LoadBonusLevel=Arcade" with its own "=" intact. Text without the leading
        // dashes is left whole.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Gives an option its value from either form, "--seed=7" or "--seed 7". On false it has
        // already set `error`, so the branches below need no else for that case.
        auto next = [&](std::string_view& out) {
            if (hasValue) {
                out = value;
                return true;
            }
            if (i + 1 >= argc) {
                cl.error = std::string(arg) + " needs a value";
                return false;
            }
            // Moves `i` on so that the loop does not read the value as an option. The value is
            // taken whatever it starts with, which is what lets "--clock -60" work.
            out = argv[++i];
            return true;
        };
        // `v` is a view into argv and copies no text; the fields of `cl` are strings of their own,
        // so the result does not depend on argv after Parse returns.
        std::string_view v;
        long long n = 0;
        if (arg == "--help" || arg == "-h") cl.help = true;
        else if (arg == "--version") cl.version = true;
        else if (arg == "--headless") cl.headless = true;
        else if (arg == "--driver") cl.driver = true;
        else if (arg == "--offline") cl.offline = true;
        else if (arg == "--verbose") cl.verbose = true;
        else if (arg == "--data-dir") {
            if (next(v)) cl.dataDir = v;
        } else if (arg == "--content-dir") {
            if (next(v)) cl.contentDir = v;
        } else if (arg == "--seed") {
            if (next(v)) {
                // The upper limit is the largest uint32_t, so the cast cannot lose bits. The field
                // is optional, which keeps a given seed of 0 apart from no seed at all.
                if (ParseInt(v, 0, 4294967295LL, n)) cl.seed = static_cast<uint32_t>(n);
                else cl.error = "--seed needs a whole number from 0 to 4294967295, got '" + std::string(v) + "'";
            }
        } else if (arg == "--frames") {
            if (next(v)) {
                // The range starts at 0, so the default of -1, run until quit, cannot be given
                // here. The upper limit keeps the number within an int.
                if (ParseInt(v, 0, 100000000, n)) cl.frames = static_cast<int>(n);
                else cl.error = "--frames needs a whole number of frames, got '" + std::string(v) + "'";
            }
        } else if (arg == "--language") {
            if (next(v)) cl.language = v;
        } else if (arg == "--clock") {
            // About ten years either way, as the driver's clock command allows.
            if (next(v)) {
                if (ParseInt(v, -320000000LL, 320000000LL, n)) cl.clockOffset = n;
                else cl.error = "--clock needs whole seconds from -320000000 to 320000000, got '" + std::string(v) + "'";
            }
        } else if (arg == "--size") {
            if (next(v)) {
                auto x = v.find('x');
                long long w = 0, h = 0;
                // For "800x600", `x` is 3 and the parts are "800" and "600". The missing "x" is
                // tested first because the substr calls depend on its position. "800x" fails on an
                // empty part and "800x600x2" on the leftover "x2".
                if (x == std::string_view::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
                    !ParseInt(v.substr(x + 1), 64, 16384, h))
                    cl.error = "--size needs WIDTHxHEIGHT in pixels (64 to 16384), got '" + std::string(v) + "'";
                else {
                    // Both fields are set together, after both parts have passed, so a bad height
                    // cannot leave a new width beside the old height.
                    cl.width = static_cast<int>(w);
                    cl.height = static_cast<int>(h);
                }
            }
        } else if (arg == "--scene") {
            // Repeats add up in the order given, and that order matters: the first scene replaces
            // the start scene. For the other options with a value, the last one given wins.
            if (next(v)) cl.scenes.emplace_back(v);
        } else if (arg == "--call") {
            if (next(v)) cl.call = v;
        } else if (arg == "--screenshot") {
            if (next(v)) cl.screenshot = v;
        } else if (arg == "--remote-config") {
            if (next(v)) {
                // "after=" is six characters long, so "after=0.5" hands "0.5" to ParseSeconds. The
                // number is only checked here; the field keeps the text as typed, and whoever
                // reads it has to take the seconds out again.
                bool ok = v == "on" || v == "off" || (v.rfind("after=", 0) == 0 && ParseSeconds(v.substr(6), 3600));
                if (ok) cl.remoteConfig = v;
                else
                    cl.error = "--remote-config needs on, off or after=SECONDS (0 to 3600, such as after=0.5), got '" +
                               std::string(v) + "'";
            }
        } else if (arg == "--ad-rewarded" || arg == "--ad-interstitial") {
            if (next(v)) {
                // One branch serves both ad formats: the option's name picks the field, and the
                // comparison stores true for "loaded" and false for "empty". Any other word has
                // been refused by then.
                if (v != "loaded" && v != "empty")
                    cl.error = std::string(arg) + " needs loaded or empty, got '" + std::string(v) + "'";
                else (arg == "--ad-rewarded" ? cl.adRewardedFill : cl.adInterstitialFill) = v == "loaded";
            }
        } else if (arg == "--ad-next") {
            if (next(v)) {
                if (v == "reward" || v == "close" || v == "fail") cl.adNext = v;
                else cl.error = "--ad-next needs reward, close or fail, got '" + std::string(v) + "'";
            }
        } else if (arg == "--ad-seconds") {
            if (next(v)) {
                if (ParseInt(v, 1, 600, n)) cl.adSeconds = static_cast<int>(n);
                else cl.error = "--ad-seconds needs a whole number of seconds from 1 to 600, got '" + std::string(v) + "'";
            }
        } else if (arg == "--ad-reward-late") {
            cl.adRewardLate = true;
        } else if (arg == "--ad-country") {
            if (next(v)) {
                // The size is tested first so that v[0] and v[1] exist. The casts are needed
                // because isupper is undefined for negative values, which a plain char can hold
                // for bytes outside ASCII. "us" is refused, not converted.
                if (v.size() == 2 && std::isupper(static_cast<unsigned char>(v[0])) && std::isupper(static_cast<unsigned char>(v[1])))
                    cl.adCountry = v;
                else cl.error = "--ad-country needs a two-letter country code such as US, got '" + std::string(v) + "'";
            }
        } else if (arg == "--ad-consent-region") {
            cl.adConsentRegion = true;
        } else if (arg == "--profile") {
            cl.profile = true;
        } else {
            // Quotes argv[i] and not `arg`, which has lost everything from "=" on; "--foo=1" is
            // shown as the user typed it.
            cl.error = "unknown argument '" + std::string(argv[i]) + "'";
        }
    }
    return cl;
}

// The literals join into a single string. The defaults named in it, such as 540x1170, after=2, 3
// seconds and US, repeat the initial values in CommandLine, and the option names repeat those in
// Parse, so a change there has to be made here too.
std::string CommandLine::Usage() {
    return "usage: mudline [options]\n"
           "\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             run without a window (fixed 1/60 s frames)\n"
           "  --driver               take JSON commands on standard input, one per line\n"
           "  --frames N             run N frames, then exit\n"
           "  --screenshot FILE      after the last frame, save the window as a PNG\n"
           "  --data-dir DIR         where saves, logs and event files go (default $XDG_DATA_HOME/mudline)\n"
           "  --content-dir DIR      where the game's scenes and templates are read from\n"
           "  --seed N               seed for the random numbers, for repeatable runs\n"
           "  --language CODE        play in this language (en, ru, es, de, fr, it, pt, zh-CN, zh-TW, ja, ko, th)\n"
           "  --clock SECONDS        run the game's wall clock this many seconds ahead (negative: behind)\n"
           "  --size WxH             window size in pixels (default 540x1170)\n"
           "  --remote-config MODE   remote configuration: on, off or after=SECONDS (default after=2)\n"
           "  --offline              behave as if there were no network\n"
           "  --ad-rewarded FILL     rewarded videos: loaded (default) or empty (loads fail, with back-off)\n"
           "  --ad-interstitial FILL interstitials: loaded (default) or empty\n"
           "  --ad-next OUTCOME      what a full-screen ad does: reward (plays to the end, default), close\n"
           "                         (closed early, no reward) or fail (fails to display); in a window the\n"
           "                         player watches or closes a shown ad, headless ones end by themselves\n"
           "  --ad-seconds N         how long a full-screen ad plays (default 3)\n"
           "  --ad-reward-late       the reward arrives after the ad is closed, as some networks do\n"
           "  --ad-country CODE      the country the ad service reports (default US)\n"
           "  --ad-consent-region    the ad service reports a region that needs the consent dialog\n"
           "  --verbose              also print info lines of the log (warnings and errors always)\n"
           "  --profile              at exit, print the time per frame of each system and physics part\n"
           "  --scene NAME           start in this scene instead of the game's start scene; given again,\n"
           "                         the next scenes load beside it (test scenes)\n"
           "  --call C.M[=ARG]       once the game has settled, call the operation M of component C (as\n"
           "                         the driver's \"call\" does), e.g. GameController.LoadBonusLevel=Arcade\n"
           "\n"
           "controls:\n"
           "  press anywhere and slide up or down   open or close the throttle\n"
           "  Space or Up (held)                    full throttle\n"
           "  Right / Left                          step the throttle open / closed; Down closes it\n"
           "  Enter                                 the screen's main button (in the menu: start the level)\n"
           "  Escape                                close the window on top; in a race, restart from the menu\n"
           "  F11                                   full screen\n"
           "  gamepad: right trigger throttle, A main button, B close or back; haptics rumble the pad\n";
}
