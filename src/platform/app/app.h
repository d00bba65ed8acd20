#pragma once

#include <functional>
#include <string>
#include <vector>

// What the game hands the platform: the scene to open first, the
// registration of its component types and the languages it has texts in.
struct AppSetup {
    std::string startScene = "Preload";
    std::function<void()> registerTypes;
    // Language codes such as "en" or "zh-CN", English first; --language with another code warns
    // and plays in English. Empty: any language the platform knows is taken as it is.
    std::vector<std::string> languages;
};

// The executable's life: command line, device, settings store, World and its
// systems, the first scene, then the headless, driver or windowed loop until
// quit. Returns the process exit code (2: the data folder cannot be written).
class App {
public:
    static int Run(int argc, const char* const* argv, const AppSetup& setup);
};
