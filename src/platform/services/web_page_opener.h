#pragma once

// Opens web pages in the desktop's browser through its opener (`xdg-open`), started directly with
// the address as its one argument: no shell sees the address, so nothing in it can become a
// command. Only http and https addresses are opened; anything else (a file, a program's option) is
// refused with an error line. Headless runs have no desktop to show a page on: the request is only
// logged. Static, process-wide; the app installs it as Application's page opener.

#include <string>
#include <vector>

class WebPageOpener {
public:
    // The program started for a page, looked up on PATH; tests point it at a recorder.
    static inline std::string opener = "xdg-open";
    // Set by the app for runs without a window.
    static inline bool headless = true;

    // Whether the address may be handed to the opener: http:// or https:// followed by a host, and
    // no control characters.
    static bool Acceptable(const std::string& url);
    // The opener's argument vector for an address: the program, then the address as it stands.
    static std::vector<std::string> Arguments(const std::string& url);
    // Starts the opener without waiting for it (it is reaped when it ends); false with a log line
    // when the address is refused or the program cannot be started. Headless: logs, true.
    static bool Open(const std::string& url);

    // Addresses asked for since the last Reset, opened or only logged, refused ones left out.
    static const std::vector<std::string>& Requests();
    static void Reset();
};
