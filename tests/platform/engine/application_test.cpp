/*
 * Checks how a locale string from the system is turned into a language, and how a language is
 * written as text. The mapping is tested with a table of locale and language pairs, each run as
 * its own test case, so one wrong row does not hide the others.
 */
#include <gtest/gtest.h>

#include "platform/engine/application.h"

namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

// Empty because it only ties the parameter type to the test; each row arrives through GetParam().
class LanguageFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocaleTest, MapsTheLocaleToTheGamesLanguage) {
    EXPECT_EQ(Application::LanguageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Both "-" and "_" separate the parts, and an encoding after "." or a modifier after "@" is
// ignored. For Chinese a script decides before the region: "zh-HK" is traditional, but
// "zh_Hans_HK" is simplified. With neither part, "zh" stays plain Chinese. "C", "POSIX" and an
// empty string fall back to English, while an unrecognised language gives Unknown.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageFromLocaleTest,
                         ::testing::Values(LocaleCase{"zh-CN", SystemLanguage::ChineseSimplified},
                                           LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                                           LocaleCase{"zh-SG", SystemLanguage::ChineseSimplified},
                                           LocaleCase{"zh-Hans", SystemLanguage::ChineseSimplified},
                                           LocaleCase{"zh_Hans_HK", SystemLanguage::ChineseSimplified},
                                           LocaleCase{"zh-TW", SystemLanguage::ChineseTraditional},
                                           LocaleCase{"zh-HK", SystemLanguage::ChineseTraditional},
                                           LocaleCase{"zh_MO", SystemLanguage::ChineseTraditional},
                                           LocaleCase{"zh-Hant", SystemLanguage::ChineseTraditional},
                                           LocaleCase{"zh-Hant-TW", SystemLanguage::ChineseTraditional},
                                           LocaleCase{"zh", SystemLanguage::Chinese},
                                           LocaleCase{"de_DE.UTF-8", SystemLanguage::German},
                                           LocaleCase{"pt_BR", SystemLanguage::Portuguese},
                                           LocaleCase{"en_US@euro", SystemLanguage::English},
                                           LocaleCase{"C", SystemLanguage::English},
                                           LocaleCase{"C.UTF-8", SystemLanguage::English},
                                           LocaleCase{"POSIX", SystemLanguage::English},
                                           LocaleCase{"", SystemLanguage::English},
                                           LocaleCase{"xx_YY", SystemLanguage::Unknown},
                                           LocaleCase{"klingon", SystemLanguage::Unknown}));

// The names match the enumerator spellings, and Unknown has a name too instead of an empty string.
TEST(LanguageName, NamesEachForm) {
    EXPECT_EQ(Application::LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(Application::LanguageName(SystemLanguage::German), "German");
    EXPECT_EQ(Application::LanguageName(SystemLanguage::Unknown), "Unknown");
}

}  // namespace
