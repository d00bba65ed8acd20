/*
 * Works out the language, network state, screen size and data folder from the command line, the
 * environment and /sys/class/net. Detect stores its findings in the static fields of Application
 * and in Screen, while DataDirectory only returns a path and creates nothing. Command line values
 * take precedence over what the system reports.
 */
#include "platform/app/device_info.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/command_line.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"

namespace {

// An unset variable and an empty one both come back as "", so callers test only for empty.
// Building a string from getenv's null would be undefined.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

// LANGUAGE may list several languages, and the first counts: "de:en" gives "de". An empty first
// entry, as in ":en", moves on to the locale variables, tried in their usual order of precedence.
std::string DeviceInfo::LocaleFromEnvironment() {
    std::string language = Env("LANGUAGE");
    if (!language.empty()) {
        std::string first = language.substr(0, language.find(':'));
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(name);
        if (!value.empty()) return value;
    }
    return "C";
}

NetworkReachability DeviceInfo::DetectReachability() {
    // Any interface other than loopback that is up counts as a local network; a
    // cellular modem (wwan*) as a carrier network. Whether a server answers is not asked.
    namespace fs = std::filesystem;
    std::error_code ec;
    NetworkReachability best = NetworkReachability::NotReachable;
    // With the error code, a folder that cannot be opened gives an empty loop and the answer
    // NotReachable instead of an exception.
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        std::string name = entry.path().filename().string();
        if (name == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string value;
        state >> value;
        // Some drivers report "unknown" while working, so it counts as up. An unreadable state
        // leaves `value` empty and the interface is skipped.
        if (value != "up" && value != "unknown") continue;
        if (name.rfind("wwan", 0) == 0) {
            // Carrier only replaces NotReachable, so a local network wins whatever order the
            // folder lists them in.
            if (best == NetworkReachability::NotReachable) best = NetworkReachability::ReachableViaCarrierDataNetwork;
        } else {
            best = NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return best;
}

std::string DeviceInfo::DataDirectory(const CommandLine& commandLine) {
    if (!commandLine.dataDir.empty()) return commandLine.dataDir;
    std::string xdg = Env("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks. "/data" gives
    // "/data/mudline", whereas --data-dir is used with nothing added.
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/mudline";
    std::string home = Env("HOME");
    return (home.empty() ? std::string(".") : home) + "/.local/share/mudline";
}

void DeviceInfo::Detect(const CommandLine& commandLine, const std::vector<std::string>& languages) {
    std::string locale = commandLine.language.empty() ? LocaleFromEnvironment() : commandLine.language;
    Application::systemLanguage = Application::LanguageFromLocale(locale);
    // A device language without texts falls back to English quietly; one asked for by name says so.
    if (!commandLine.language.empty()) {
        bool known = Application::systemLanguage != SystemLanguage::Unknown;
        std::string codes;
        if (!languages.empty()) {
            known = false;
            for (const std::string& code : languages) {
                // Compares the mapped languages, not the texts, so different spellings of one
                // language match.
                known = known || Application::LanguageFromLocale(code) == Application::systemLanguage;
                codes += (codes.empty() ? "" : ", ") + code;
            }
        }
        if (!known) {
            Log::Warning("--language '" + commandLine.language + "' is not a language the game is written in" +
                         (codes.empty() ? std::string() : " (" + codes + ")") + "; playing in English (en)");
            Application::systemLanguage = SystemLanguage::English;
        }
    }
    Application::internetReachability =
        commandLine.offline ? NetworkReachability::NotReachable : DetectReachability();
    Screen::SetSize(commandLine.width, commandLine.height);
    Screen::dpi = 160;  // headless; the window reports the real value, with 160 when it says 0
}
