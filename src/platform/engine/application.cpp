/*
 * Translates locale strings into languages and languages into names, and keeps the application's
 * quit, frame rate and focus state. One table serves both lookups: locales search it by code,
 * names by enum value, and the first match wins. Quit only records a request, which QuitRequested
 * and ExitCode report until Reset clears it.
 */
#include "platform/engine/application.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"

namespace {

struct LanguageEntry {
    std::string_view code;  // ISO 639-1; empty where only the name is looked up
    SystemLanguage language;
    std::string_view name;
};

// Codes must be lower case, since they are compared with a lowered tag. Several codes may share a
// language, as nb, no and nn do; rows without a code serve only the name lookup.
constexpr LanguageEntry kLanguages[] = {
    {"af", SystemLanguage::Afrikaans, "Afrikaans"},
    {"ar", SystemLanguage::Arabic, "Arabic"},
    {"eu", SystemLanguage::Basque, "Basque"},
    {"be", SystemLanguage::Belarusian, "Belarusian"},
    {"bg", SystemLanguage::Bulgarian, "Bulgarian"},
    {"ca", SystemLanguage::Catalan, "Catalan"},
    {"cs", SystemLanguage::Czech, "Czech"},
    {"da", SystemLanguage::Danish, "Danish"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"en", SystemLanguage::English, "English"},
    {"et", SystemLanguage::Estonian, "Estonian"},
    {"fo", SystemLanguage::Faroese, "Faroese"},
    {"fi", SystemLanguage::Finnish, "Finnish"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"el", SystemLanguage::Greek, "Greek"},
    {"he", SystemLanguage::Hebrew, "Hebrew"},
    {"hu", SystemLanguage::Hungarian, "Hungarian"},
    {"is", SystemLanguage::Icelandic, "Icelandic"},
    {"id", SystemLanguage::Indonesian, "Indonesian"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
    {"lv", SystemLanguage::Latvian, "Latvian"},
    {"lt", SystemLanguage::Lithuanian, "Lithuanian"},
    {"nb", SystemLanguage::Norwegian, "Norwegian"},
    {"no", SystemLanguage::Norwegian, "Norwegian"},
    {"nn", SystemLanguage::Norwegian, "Norwegian"},
    {"pl", SystemLanguage::Polish, "Polish"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ro", SystemLanguage::Romanian, "Romanian"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"sh", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"sr", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"hr", SystemLanguage::SerboCroatian, "SerboCroatian"},
    {"sk", SystemLanguage::Slovak, "Slovak"},
    {"sl", SystemLanguage::Slovenian, "Slovenian"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"sv", SystemLanguage::Swedish, "Swedish"},
    {"th", SystemLanguage::Thai, "Thai"},
    {"tr", SystemLanguage::Turkish, "Turkish"},
    {"uk", SystemLanguage::Ukrainian, "Ukrainian"},
    {"vi", SystemLanguage::Vietnamese, "Vietnamese"},
    {"hi", SystemLanguage::Hindi, "Hindi"},
    {"zh", SystemLanguage::Chinese, "Chinese"},
    {"", SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {"", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {"", SystemLanguage::Unknown, "Unknown"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    // One separator makes en_US and en-US parse alike.
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

}  // namespace

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    // Drops the encoding and modifier: "de_DE.UTF-8@euro" becomes "de-de".
    std::string tag = Lower(locale.substr(0, locale.find_first_of(".@")));
    if (tag.empty() || tag == "c" || tag == "posix") return SystemLanguage::English;
    std::string code = tag.substr(0, tag.find('-'));
    // Everything after the first hyphen: "zh_Hant_TW" gives code "zh" and rest "hant-tw". Scripts
    // are therefore matched by prefix below, while a region must be the whole rest.
    std::string rest = tag.size() > code.size() ? tag.substr(code.size() + 1) : std::string();
    if (code == "zh") {
        // Region or script decides the written form; a bare "zh" stays plain Chinese.
        if (rest == "cn" || rest == "sg" || rest.rfind("hans", 0) == 0) return SystemLanguage::ChineseSimplified;
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.rfind("hant", 0) == 0) return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    // Rows with an empty code are skipped because a tag such as "_US" yields an empty code too,
    // and would otherwise match ChineseSimplified.
    for (const auto& entry : kLanguages)
        if (!entry.code.empty() && entry.code == code) return entry.language;
    return SystemLanguage::Unknown;
}

// The returned view points at a string literal, so it stays valid for the life of the program. A
// value with no row gives "Unknown".
std::string_view Application::LanguageName(SystemLanguage language) {
    for (const auto& entry : kLanguages)
        if (entry.language == language) return entry.name;
    return "Unknown";
}

// Nothing stops here and the call returns normally; a second call replaces the exit code.
void Application::Quit(int code) {
    quitRequested = true;
    exitCode = code;
}

bool Application::QuitRequested() { return quitRequested; }
int Application::ExitCode() { return exitCode; }

// The handler, when set, takes over completely; otherwise the address is only logged.
void Application::OpenURL(const std::string& url) {
    if (openUrlHandler) openUrlHandler(url);
    else Log::Info("Application-OpenURL-" + url);
}

// Leaves openUrlHandler as it is, so an installed handler survives a reset.
void Application::Reset() {
    quitRequested = false;
    exitCode = 0;
    targetFrameRate = -1;
    isFocused = true;
}
