#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's command line. Parse never exits: it reports a bad argument in
// `error` and the app prints it with the usage text.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool driver = false;
    std::string dataDir;                 // empty: $XDG_DATA_HOME/mudline
    std::string contentDir;              // empty: the content folder the game was built with
    std::optional<uint32_t> seed;
    int frames = -1;                     // run this many frames and exit; -1: until quit
    std::string language;                // overrides the locale, e.g. "de" or "zh-TW"
    long long clockOffset = 0;           // seconds the game's wall clock runs ahead of the system's
    int width = 540;
    int height = 1170;
    std::string screenshot;              // PNG written after the last frame (needs a window)
    std::string remoteConfig = "after=2";  // on | off | after=S
    bool offline = false;
    // The ad mediation stand-in: fill of each format, what a full-screen ad does, how long it plays.
    bool adRewardedFill = true;          // --ad-rewarded loaded | empty
    bool adInterstitialFill = true;      // --ad-interstitial loaded | empty
    std::string adNext = "reward";       // reward | close | fail
    int adSeconds = 3;
    bool adRewardLate = false;           // the reward arrives after the ad is closed
    std::string adCountry = "US";
    bool adConsentRegion = false;
    bool profile = false;
    bool verbose = false;                // echo info lines too, not only warnings and errors
    std::vector<std::string> scenes;     // test scenes: the first replaces the start scene, the rest load beside it
    std::string call;                    // COMPONENT.METHOD[=ARGUMENT], called once the game has settled
    std::string error;

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
};
