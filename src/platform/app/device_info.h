#pragma once

#include <string>
#include <vector>

#include "platform/engine/application.h"

struct CommandLine;

// Reads what the game may know of the device at start-up: language (locale, or
// --language), screen size and dpi (--size when headless; the window updates them
// later), safe area and the kind of network. Fills Application and Screen.
class DeviceInfo {
public:
    // `languages`: the codes the game has texts in (AppSetup::languages).
    static void Detect(const CommandLine& commandLine, const std::vector<std::string>& languages = {});
    // The locale the language comes from: LANGUAGE's first entry, LC_ALL, LC_MESSAGES, LANG.
    static std::string LocaleFromEnvironment();
    static NetworkReachability DetectReachability();
    // The data folder: --data-dir, else $XDG_DATA_HOME/mudline, else ~/.local/share/mudline.
    static std::string DataDirectory(const CommandLine& commandLine);
};
