#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the game may ask of the device and the running program: language, network,
// frame-rate target, data folder, quitting and opening pages. The app layer fills
// these in at start-up from the environment and the command line.

enum class SystemLanguage {
    Unknown,
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified,
    ChineseTraditional, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French,
    German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Hindi,
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static inline SystemLanguage systemLanguage = SystemLanguage::English;
    static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline int targetFrameRate = -1;
    static inline bool isFocused = true;
    static inline bool isHeadless = true;
    static inline std::string persistentDataPath;
    static inline std::string contentPath;
    static inline std::string version = "0.1.0";

    // Locale strings such as "de_DE.UTF-8", "zh-TW", "zh_Hans", "th" or "C".
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    static std::string_view LanguageName(SystemLanguage language);

    // Asks the loop to stop after the current frame.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();

    // Opens a web page in the user's browser (set by the app; logs without one).
    static void OpenURL(const std::string& url);
    static inline std::function<void(const std::string&)> openUrlHandler;

    static void Reset();

private:
    static inline bool quitRequested = false;
    static inline int exitCode = 0;
};
