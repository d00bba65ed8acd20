#pragma once

// Shows a notification through the desktop's notification service (the freedesktop notification
// interface on the session bus, through libnotify). Without a session bus, or when the service
// does not answer, nothing is shown and the game goes on: a warning line says why, once. The call
// runs off the main thread, so a slow bus never holds a frame. Static, process-wide.

#include <string>

class DesktopNotifier {
public:
    // Whether a session bus is named in the environment; nothing is tried without one.
    static bool SessionBusPresent();
    static void Show(const std::string& title, const std::string& body);
};
