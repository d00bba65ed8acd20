#pragma once

#include <functional>
#include <string>

// What the game hands the platform: the scene to open first and the
// registration of its component types.
struct AppSetup {
    std::string startScene = "Preload";
    std::function<void()> registerTypes;
};

// The executable's life: command line, device, settings store, World and its
// systems, the first scene, then the headless, driver or windowed loop until
// quit. Returns the process exit code (2: the data folder cannot be written).
class App {
public:
    static int Run(int argc, const char* const* argv, const AppSetup& setup);
};
