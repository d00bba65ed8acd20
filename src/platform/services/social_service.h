#pragma once

// The social-network service as the game sees it: an initialisation that completes later, app
// activations and app events with text parameters. This stand-in completes the initialisation on the
// next frame (through ServiceDispatcher) and appends activations and events to
// <data dir>/social-events.jsonl as {"t":..,"name":..,"params":{..}}. Static, process-wide.

#include <functional>
#include <map>
#include <optional>
#include <string>

class EventSink;

class SocialService {
public:
    // The service's app id and client token, set in the build's configuration; placeholders of the
    // right form here. Never written to the log or the event files.
    static inline std::string appId = "000000000000000";                          // 15 digits
    static inline std::string clientToken = "00000000000000000000000000000000";  // 32 hex digits

    // Makes the next initialisations fail (tests, and a check of the game's failure path).
    static inline bool failInitialization = false;

    static bool IsInitialized();
    // Starts the initialisation; `onInitComplete` runs when it has finished either way, and
    // `onVisibility` whenever the service covers (false) or uncovers (true) the game.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibility);
    // Recorded as the event "activate_app".
    static void ActivateApp();
    // `valueToSum`, when given, is recorded as "value".
    static void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                            const std::map<std::string, std::string>& parameters);
    // The service's own screens cover or uncover the game (none do on this machine but a script may).
    static void SetGameShown(bool isGameShown);

    static EventSink& Sink();
    static void Reset();
};
