// The language files in content/localization: complete, each in its own script, and a broken file
// reported by name and key without stopping the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "localization_fixture.h"
#include "platform/ui/text_utf8.h"

namespace {

// Checks the shipped language tables character by character, then checks how the loader copes with
// a folder of damaged files. For the shipped tables, the texts are decoded into code points here
// and judged by the range predicates below; Next moves the index forward itself, which is why the
// loop has no step. For the damaged files, a second fixture writes them to a temporary folder, and
// the test reads back both the log and the entries. The log is shared state, so it has to be
// cleared before the call whose messages are being checked.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) out.push_back(TextUtf8::Next(text, i));
    return out;
}

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }
// The first range also takes in digits, spaces and ASCII signs, so markup such as <size=85%>
// passes. An ellipsis, U+2026, passes through the second range, while a euro sign, U+20AC, lies
// outside both and would fail.
bool Latin(char32_t c) { return c <= 0x24F || In(c, 0x2000, 0x206F); }  // with general punctuation
bool Cyrillic(char32_t c) { return In(c, 0x400, 0x4FF); }
bool Han(char32_t c) { return In(c, 0x4E00, 0x9FFF); }
// Spans two neighbouring blocks, Hiragana from U+3040 and Katakana up to U+30FF.
bool Kana(char32_t c) { return In(c, 0x3040, 0x30FF); }
bool Hangul(char32_t c) { return In(c, 0xAC00, 0xD7A3); }
bool Thai(char32_t c) { return In(c, 0xE00, 0xE7F); }

class LocalizationTablesTest : public LocalizationFixture {};

TEST_F(LocalizationTablesTest, EveryKeyHasItsTextInEveryLanguageInThatLanguagesScript) {
    // Latin columns hold Latin letters only; the others carry at least one letter of their script.
    struct Script {
        const char* column;
        std::function<bool(char32_t)> letter;
        // True demands that the whole text passes, false that one character does. A Thai text like
        // "ด่าน 7" holds a space and a digit, so the strict form would reject it.
        bool everyCharacter;
    };
    const Script scripts[] = {
        {"EN", Latin, true},
        {"SP", Latin, true},
        {"GE", Latin, true},
        {"FR", Latin, true},
        {"IT", Latin, true},
        {"PTBR", Latin, true},
        {"RU", Cyrillic, false},
        {"CNS", Han, false},
        {"CNT", Han, false},
        {"JP", [](char32_t c) { return Kana(c) || Han(c); }, false},
        {"KR", Hangul, false},
        {"TH", Thai, false},
    };
    SystemLocalization* table = Table(SystemLanguage::English);
    // SetUp cleared the log, so an error counted here came up while this table was being created.
    // Stopping now avoids a long run of failures with the same cause.
    ASSERT_EQ(Log::ErrorCount(), 0) << "the content tables report problems";
    for (const KeyLocalization::Column& column : KeyLocalization::Columns()) {
        const Script* script = nullptr;
        for (const Script& s : scripts)
            if (column.name == s.column) script = &s;
        // A column without a row in scripts stops the test, so adding a language means adding its
        // row above.
        ASSERT_TRUE(script) << column.name;
        for (size_t i = 0; i < kLocalizationKeyCount; ++i) {
            const std::string& text = table->Entry(static_cast<LocalizationKeyType>(i))->*column.text;
            SCOPED_TRACE(std::string(column.name) + " " + std::string(kLocalizationKeyNames[i]) + ": " + text);
            const std::u32string chars = CodePoints(text);
            // An empty text must be caught before the loop: all starts as true and would stay
            // true, so a Latin column would pass with nothing in it.
            ASSERT_FALSE(chars.empty());
            bool any = false, all = true;
            for (char32_t c : chars) {
                // Tested apart from the script, because in the looser columns one replacement
                // character beside a good letter would still leave any true.
                EXPECT_NE(c, TextUtf8::kReplacement);
                const bool letter = script->letter(c);
                any = any || letter;
                all = all && letter;
            }
            EXPECT_TRUE(script->everyCharacter ? all : any);
        }
    }
}

class BrokenTablesTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // mkdtemp needs the six X at the end and overwrites them in place, so the pattern is a
        // writable string and holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "mudline-localization-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        LocalizationFixture::TearDown();
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before LoadTables reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }

    std::string folder;
};

TEST_F(BrokenTablesTest, EachProblemNamesItsFileAndKeyAndTheRestStillLoads) {
    // Loads the content folder first, which gives the entries old values that the second load has
    // to clear.
    SystemLocalization* table = Table(SystemLanguage::English);
    // One good key, one misspelt and one of the wrong type. The misspelling gives two messages:
    // KeyGarag is unknown, and KeyGarage is left without a text.
    Write("EN.json", R"({"KeySettings": "Settings", "KeyGarag": "Garage", "KeyLevel": 7})");
    Write("RU.json", "{\"KeySettings\": \"Настройки\",\n oops}");
    Write("TH.json", R"(["not", "an", "object"])");
    Log::Clear();

    EXPECT_FALSE(table->LoadTables(folder));

    const std::string en = folder + "/EN.json";
    // GE.json was not written, so it stands for a missing file. The RU entry ends after the line
    // number, leaving the parser's own wording out of the check.
    const std::string lines[] = {
        "SystemLocalization-LoadTables-" + en + ": unknown key 'KeyGarag'",
        "SystemLocalization-LoadTables-" + en + ": key 'KeyLevel': expected a text, got number",
        "SystemLocalization-LoadTables-" + en + ": key 'KeyGarage' has no text",
        "SystemLocalization-LoadTables-" + folder + "/RU.json:2:",
        "SystemLocalization-LoadTables-" + folder + "/TH.json: expected an object",
        "SystemLocalization-LoadTables-" + folder + "/GE.json: cannot open the file",
    };
    for (const std::string& line : lines) EXPECT_TRUE(Log::Contains(LogLevel::Error, line)) << line;
    EXPECT_FALSE(Log::Contains(en + ": key 'KeySettings'"));
    // What loaded is there; everything else is empty, also what the content folder had before.
    EXPECT_EQ(table->KeySettings.EN, "Settings");
    // The getter reads the EN column because the table was created for an English device.
    EXPECT_EQ(table->GetKeySettings(), "Settings");
    EXPECT_EQ(table->GetKeyGarage(), "");
    // KeySettings stands before the syntax error, yet it is not kept: a file that fails to parse
    // contributes nothing.
    EXPECT_EQ(table->KeySettings.RU, "");
    // Both title words are empty here, so what remains is the number with its markup, including
    // the space that would follow the first word.
    EXPECT_EQ(table->GetKeyLevelComplete(3), " <size=85%>3 <size=100%>");
}

}  // namespace
