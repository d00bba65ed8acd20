#pragma once
// The localization table: one KeyLocalization per text key, read from content/localization/ (one
// file per language column) when the component is created, and the device language, read at the
// same moment. One per run, on its own object in the main scene; every label and every text built
// by code reaches it through Instance. The table and the language never change while it lives.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "localization/key_localization.h"
#include "localization/localization_key_type.h"
#include "platform/engine/application.h"
#include "platform/engine/component.h"

template <class T>
class Fields;

class SystemLocalization : public Component {
public:
    static inline SystemLocalization* Instance = nullptr;

#define MUDLINE_LOCALIZATION_FIELD(name) KeyLocalization Key##name;
    MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_FIELD, MUDLINE_LOCALIZATION_FIELD)
#undef MUDLINE_LOCALIZATION_FIELD

    SystemLanguage systemLanguage = SystemLanguage::English;
    // Where the language files live, under the content folder: <folder>/<column>.json, e.g. EN.json.
    std::string tablesFolder = "localization";

    static void Describe(Fields<SystemLocalization>& f);

    void Awake() override;
    void OnDestroy() override;

    // One getter per key that a label or a window shows: GetKeyDailybonus(), GetKeyCollect() ...
#define MUDLINE_LOCALIZATION_GETTER(name) std::string GetKey##name() const;
#define MUDLINE_LOCALIZATION_NO_GETTER(name)
    MUDLINE_LOCALIZATION_KEYS(MUDLINE_LOCALIZATION_GETTER, MUDLINE_LOCALIZATION_NO_GETTER)
#undef MUDLINE_LOCALIZATION_GETTER
#undef MUDLINE_LOCALIZATION_NO_GETTER

    // "Level 7 Complete" in the device language's word order, with the renderer's size tags.
    std::string GetKeyLevelComplete(int32_t levelNumber) const;
    // "Level 3/10 Complete" likewise.
    std::string GetKeyLevelCompletedIsAll(int32_t currentLevel, int32_t allLevel) const;
    // The offline reward's countdown, "Next reward in\n<b>4h 01m": the hours and the minutes as given.
    std::string GetKeyNextBonusIn(const std::string& hours, const std::string& minutes) const;
    // The level map's title for a world counted from 1: "World - 2".
    std::string GetKeyWorldTitle(int32_t worldNumber) const;
    // `text` with each "{0}", "{1}" ... replaced by that argument; other braces stay as they are.
    static std::string Fill(const std::string& text, std::initializer_list<std::string> arguments);

    // The entry of a key, or null for a value outside LocalizationKeyType.
    const KeyLocalization* Entry(LocalizationKeyType key) const;
    // The key's text in the device language; empty for a value outside LocalizationKeyType.
    std::string GetKeyText(LocalizationKeyType key) const;

    // Fills every entry from the language files under `folder`. Each problem (a file missing or not
    // valid JSON, a key without text, an unknown key, a text that is not a string) writes one error
    // line naming the file and the key, leaves that text empty and reading goes on. True when clean.
    bool LoadTables(const std::string& folder);

private:
    KeyLocalization* MutableEntry(LocalizationKeyType key);
};
