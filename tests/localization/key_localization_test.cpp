// Which column of a text the player reads, from the locale the device reports.
#include "localization/key_localization.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"

namespace {

// Every column holds its own name, so a lookup says which column it read.
KeyLocalization NamedColumns() {
    KeyLocalization entry;
    for (const KeyLocalization::Column& column : KeyLocalization::Columns()) entry.*column.text = std::string(column.name);
    return entry;
}

TEST(KeyLocalization, DeviceLocaleChoosesTheColumn) {
    struct Case {
        const char* locale;
        const char* column;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "EN"}, {"C", "EN"},          {"ru_RU.UTF-8", "RU"}, {"es_MX", "SP"},
        {"de_DE.UTF-8", "GE"}, {"de", "GE"},         {"fr_CA", "FR"},       {"it_IT", "IT"},
        {"pt_BR.UTF-8", "PTBR"}, {"pt_PT", "PTBR"},  {"zh_CN.UTF-8", "CNS"}, {"zh-SG", "CNS"},
        {"zh-Hans", "CNS"},    {"zh_TW", "CNT"},     {"zh-HK", "CNT"},      {"zh-Hant-TW", "CNT"},
        {"ja_JP.UTF-8", "JP"}, {"ko_KR", "KR"},      {"th_TH.UTF-8", "TH"},
        // Languages the game is not written in, and Chinese without a script, read English.
        {"nl_NL.UTF-8", "EN"}, {"uk_UA", "EN"},      {"ar", "EN"},          {"zh", "EN"},
        {"xx", "EN"},
    };
    const KeyLocalization entry = NamedColumns();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(entry.GetKey(Application::LanguageFromLocale(c.locale)), c.column);
    }
}

TEST(KeyLocalization, MissingTextIsEmptyNotAnotherLanguage) {
    KeyLocalization entry;
    entry.EN = "Garage";
    EXPECT_EQ(entry.GetKey(SystemLanguage::German), "");
    EXPECT_EQ(entry.GetKey(SystemLanguage::Dutch), "Garage");
}

}  // namespace
