/*
 * Loads the texts of all languages into one record per key and hands them out in the current
 * language. Awake publishes Instance, takes the device language, reads one JSON file per column
 * and sets the font language. After that the getters only read: each picks its column from
 * systemLanguage at the time of the call. Composed titles and texts with numbered places are built
 * on top of the same records. The key list macro generates the fields, the entry table and the
 * plain getters, so they stay in one order.
 */
#include "localization/system_localization.h"

#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/scene/field_registry.h"
#include "platform/scene/json_file.h"
#include "platform/ui/font_library.h"

namespace {

// The constant exists for its initializer, which gives Statics the function that clears Instance.
const bool kStaticsRegistered = Statics::Register([] { SystemLocalization::Instance = nullptr; });

// Each key's entry, indexed by its value.
#define MUDLINE_LOCALIZATION_MEMBER(name) &SystemLocalization::Key##name,
constexpr KeyLocalization SystemLocalization::* kEntries[] = {
    MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_MEMBER, MUDLINE_LOCALIZATION_MEMBER)
};
#undef MUDLINE_LOCALIZATION_MEMBER
// Code below checks an index against kLocalizationKeyCount and then reads kEntries, so the two
// must be equally long.
static_assert(std::size(kEntries) == kLocalizationKeyCount);

// Where the number goes in the composed level titles.
enum class TitleOrder { WordsThenNumber, WordsJoinedThenNumber, NumberThenWordsJoined };

TitleOrder OrderFor(SystemLanguage language) {
    // Goes through the column rather than the language itself, so a language that falls back to EN
    // gets the English order along with the English words.
    const std::string_view column = KeyLocalization::ColumnFor(language).name;
    if (column == "TH") return TitleOrder::WordsJoinedThenNumber;
    if (column == "CNS" || column == "CNT") return TitleOrder::NumberThenWordsJoined;
    // Every other language, those without a column of their own included, reads like English.
    return TitleOrder::WordsThenNumber;
}

// `number` is "12" or "3/10"; L and C are the words of KeyLevelC and KeyCompleteC.
std::string ComposeTitle(TitleOrder order, const std::string& L, const std::string& C, const std::string& number) {
    // With words A and B and number 12, the orders give "A 12 B", "AB 12" and "12 AB". The number
    // is set at 85% size, and the size returns to 100% only where words follow it.
    switch (order) {
        case TitleOrder::WordsJoinedThenNumber: return L + C + " <size=85%>" + number;
        case TitleOrder::NumberThenWordsJoined: return "<size=85%>" + number + " <size=100%>" + L + C;
        case TitleOrder::WordsThenNumber: break;
    }
    return L + " <size=85%>" + number + " <size=100%>" + C;
}

void TableError(const std::string& text) { Log::Error("SystemLocalization-LoadTables-" + text); }

}  // namespace

void SystemLocalization::Describe(Fields<SystemLocalization>& f) {
#define MUDLINE_LOCALIZATION_DESCRIBE(name) f("Key" #name, &SystemLocalization::Key##name);
    MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_DESCRIBE, MUDLINE_LOCALIZATION_DESCRIBE)
#undef MUDLINE_LOCALIZATION_DESCRIBE
    f("systemLanguage", &SystemLocalization::systemLanguage);
    f("tablesFolder", &SystemLocalization::tablesFolder);
#define MUDLINE_LOCALIZATION_METHOD(name) f.Method("GetKey" #name, &SystemLocalization::GetKey##name);
// Expands to nothing, so keys reached only by code are registered as fields but not as methods.
#define MUDLINE_LOCALIZATION_NO_METHOD(name)
    MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_METHOD, MUDLINE_LOCALIZATION_NO_METHOD)
#undef MUDLINE_LOCALIZATION_METHOD
#undef MUDLINE_LOCALIZATION_NO_METHOD
    f.Method("GetKeyLevelComplete", &SystemLocalization::GetKeyLevelComplete);
    f.Method("GetKeyLevelCompletedIsAll", &SystemLocalization::GetKeyLevelCompletedIsAll);
}

void SystemLocalization::Awake() {
    // Labels fill themselves when they start, which on a scene load is after every Awake.
    Instance = this;
    systemLanguage = Application::systemLanguage;
    // Loads every language, so a later change of systemLanguage takes effect in the getters
    // without reading files. The result is not used here: problems are logged and start-up goes
    // on.
    LoadTables(Application::contentPath + "/" + tablesFolder);
    // Shaping and the regional CJK glyph forms follow the column shown, not the raw device language.
    FontLibrary::Shared().SetLanguage(KeyLocalization::ColumnFor(systemLanguage).tag);
}

void SystemLocalization::OnDestroy() {
    // Another instance may have taken over in the meantime; its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

#define MUDLINE_LOCALIZATION_GETTER(name) \
    std::string SystemLocalization::GetKey##name() const { return Key##name.GetKey(systemLanguage); }
#define MUDLINE_LOCALIZATION_NO_GETTER(name)
// Keys without a generated getter include NextBonusIn and WorldTitle, whose getters are written by
// hand below because they take arguments.
MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_GETTER, MUDLINE_LOCALIZATION_NO_GETTER)
#undef MUDLINE_LOCALIZATION_GETTER
#undef MUDLINE_LOCALIZATION_NO_GETTER

std::string SystemLocalization::GetKeyLevelComplete(int32_t levelNumber) const {
    return ComposeTitle(OrderFor(systemLanguage), KeyLevelC.GetKey(systemLanguage), KeyCompleteC.GetKey(systemLanguage),
                        std::to_string(levelNumber));
}

std::string SystemLocalization::GetKeyLevelCompletedIsAll(int32_t currentLevel, int32_t allLevel) const {
    return ComposeTitle(OrderFor(systemLanguage), KeyLevelC.GetKey(systemLanguage), KeyCompleteC.GetKey(systemLanguage),
                        std::to_string(currentLevel) + "/" + std::to_string(allLevel));
}

std::string SystemLocalization::GetKeyNextBonusIn(const std::string& hours, const std::string& minutes) const {
    // Place 0 takes the hours and place 1 the minutes, so a translation can put them in either
    // order.
    return Fill(KeyNextBonusIn.GetKey(systemLanguage), {hours, minutes});
}

std::string SystemLocalization::GetKeyWorldTitle(int32_t worldNumber) const {
    return Fill(KeyWorldTitle.GetKey(systemLanguage), {std::to_string(worldNumber)});
}

// Copies the text and replaces numbered places with arguments. With 2 and 15, "{0}h {1}m" becomes
// "2h 15m". A place without an argument, such as "{5}" here, is copied as written. Inserted
// arguments are not searched again, so braces inside them stay.
std::string SystemLocalization::Fill(const std::string& text, std::initializer_list<std::string> arguments) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        // Accepts one or two characters between the braces: "{}" fails the first bound, and "{12}"
        // just passes the second with a distance of 3. The limit also keeps the number small
        // enough for stoul.
        if (close != std::string::npos && close > i + 1 && close - i <= 3) {
            const std::string digits = text.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                const size_t index = std::stoul(digits);
                if (index < arguments.size()) {
                    out += *(arguments.begin() + index);
                    // Lands on the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// Null for a value outside the list, negative ones included, since they turn into huge indexes.
const KeyLocalization* SystemLocalization::Entry(LocalizationKeyType key) const {
    const auto index = static_cast<size_t>(key);
    return index < kLocalizationKeyCount ? &(this->*kEntries[index]) : nullptr;
}

KeyLocalization* SystemLocalization::MutableEntry(LocalizationKeyType key) {
    // Dropping const is allowed because this object is not const here. It keeps the range check in
    // one place.
    return const_cast<KeyLocalization*>(Entry(key));
}

std::string SystemLocalization::GetKeyText(LocalizationKeyType key) const {
    const KeyLocalization* entry = Entry(key);
    // Only a key outside the list gives an empty string by this route; an entry with a blank
    // column is returned as it stands, without falling back to English.
    return entry ? entry->GetKey(systemLanguage) : std::string();
}

// Returns true only if no problem was found. A problem never stops the load: each is logged, and
// the remaining keys and languages are still read.
bool SystemLocalization::LoadTables(const std::string& folder) {
    bool clean = true;
    for (const KeyLocalization::Column& column : KeyLocalization::Columns()) {
        // Clears the column before reading, so after a failed or partial load no text from an
        // earlier load remains.
        for (size_t i = 0; i < kLocalizationKeyCount; ++i) (this->*kEntries[i]).*column.text = std::string();
        const std::string path = folder + "/" + std::string(column.name) + ".json";
        Json table;
        std::string error;
        if (!JsonFile::Read(path, table, error)) {
            TableError(error);
            clean = false;
            continue;
        }
        if (!table.is_object()) {
            TableError(path + ": expected an object of key names and texts, got " + std::string(table.type_name()));
            clean = false;
            continue;
        }
        for (auto it = table.begin(); it != table.end(); ++it) {
            const auto key = LocalizationKeyFromName(it.key());
            if (!key) {
                TableError(path + ": unknown key '" + it.key() + "'");
                clean = false;
            } else if (!it.value().is_string()) {
                TableError(path + ": key '" + it.key() + "': expected a text, got " + std::string(it.value().type_name()));
                clean = false;
            } else {
                // The outer loop chose the language and the key chooses the record, so one
                // assignment fills one cell of the table.
                MutableEntry(*key)->*column.text = it.value().get<std::string>();
            }
        }
        // The loop above sees only what the file contains, so absent keys need this second pass. A
        // key with a value of the wrong type is present, and so is reported just once, above.
        for (std::string_view name : kLocalizationKeyNames)
            if (!table.contains(name)) {
                TableError(path + ": key '" + std::string(name) + "' has no text");
                clean = false;
            }
    }
    return clean;
}
