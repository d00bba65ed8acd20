// The composed level titles and the lookup contract other folders call by name.
#include "localization/system_localization.h"

#include <gtest/gtest.h>

#include "localization_fixture.h"
#include "platform/scene/field_registry.h"

namespace {

// Covers the table as other code meets it: through the current instance, through composed titles
// and through getters found by name in the type registry. A table takes the device language when
// it is created, so a test that needs another language creates another table. Single words come
// from one column of an entry, while level titles are assembled from words, numbers and size
// markup. Lookups with a key outside the list must end in a null entry or an empty text.
class SystemLocalizationTest : public LocalizationFixture {};

TEST_F(SystemLocalizationTest, CreationTakesTheDeviceLanguageAndBecomesTheInstance) {
    SystemLocalization* table = Table(SystemLanguage::German);
    EXPECT_EQ(SystemLocalization::Instance, table);
    EXPECT_EQ(table->systemLanguage, SystemLanguage::German);
    EXPECT_EQ(Log::ErrorCount(), 0);
    // Instance is checked after a further frame, which gives the destruction time to take effect.
    // It must then be null, so that no caller reaches a table that is gone.
    GameObject::Destroy(table->gameObject());
    world.Frame(1.0f / 60);
    EXPECT_EQ(SystemLocalization::Instance, nullptr);
}

// The number's place depends on the language: English and German put it between two words, Thai
// after its phrase, Chinese before it. The Thai title ends with the number and so has no closing
// <size=100%>.
TEST_F(SystemLocalizationTest, LevelTitlesFollowTheLanguagesWordOrder) {
    struct Case {
        SystemLanguage language;
        int level, current, all;
        const char* complete;
        const char* completedOfAll;
    };
    // The row with 0 of 30 makes sure that a zero count is written as "0/30" and not left out.
    const Case cases[] = {
        {SystemLanguage::English, 7, 3, 10, "Level <size=85%>7 <size=100%>Complete",
         "Level <size=85%>3/10 <size=100%>Complete"},
        {SystemLanguage::German, 12, 3, 10, "Level <size=85%>12 <size=100%>geschafft",
         "Level <size=85%>3/10 <size=100%>geschafft"},
        {SystemLanguage::Thai, 12, 3, 10, "ผ่านด่าน <size=85%>12", "ผ่านด่าน <size=85%>3/10"},
        {SystemLanguage::ChineseSimplified, 12, 3, 10, "<size=85%>12 <size=100%>关卡完成",
         "<size=85%>3/10 <size=100%>关卡完成"},
        {SystemLanguage::ChineseTraditional, 1, 0, 30, "<size=85%>1 <size=100%>關卡完成",
         "<size=85%>0/30 <size=100%>關卡完成"},
        // Languages without a column, Chinese without a script among them, read like English
        // rather than getting an empty title.
        {SystemLanguage::Dutch, 7, 3, 10, "Level <size=85%>7 <size=100%>Complete",
         "Level <size=85%>3/10 <size=100%>Complete"},
        {SystemLanguage::Chinese, 7, 3, 10, "Level <size=85%>7 <size=100%>Complete",
         "Level <size=85%>3/10 <size=100%>Complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        // Tables from earlier rows stay in the world. The calls go through the returned pointer,
        // so they do not depend on which table is the current instance.
        SystemLocalization* table = Table(c.language);
        EXPECT_EQ(table->GetKeyLevelComplete(c.level), c.complete);
        EXPECT_EQ(table->GetKeyLevelCompletedIsAll(c.current, c.all), c.completedOfAll);
    }
}

// The finish screen, the level counter and the car event call the table through the registry.
TEST_F(SystemLocalizationTest, EveryShownKeyHasARegisteredGetterAndTheTitleWordsHaveNone) {
    SystemLocalization* table = Table(SystemLanguage::Japanese);
    const TypeInfo* info = TypeRegistry::Find("SystemLocalization");
    ASSERT_TRUE(info);
    for (size_t i = 0; i < kLocalizationKeyCount; ++i) {
        const auto key = static_cast<LocalizationKeyType>(i);
        const std::string name(LocalizationKeyName(key));
        SCOPED_TRACE(name);
        // The getter's name is built from the key's, for example "GetKeySettings" from
        // "KeySettings". A new key without a registered getter fails below, unless it is one of
        // the exceptions.
        const MethodInfo* getter = info->FindMethod("Get" + name);
        // The garage's product names ("KeyCar1_5") are looked up by name too.
        const bool productName = name.find('_') != std::string::npos;
        // These keys must have no getter, so registering one later fails here until the list is
        // changed. The continue is needed because the call below would have nothing to call.
        if (name == "KeyLevelC" || name == "KeyCompleteC" || name == "KeyNextBonusLater" || name == "KeyNextBonusIn" ||
            name == "KeyWorldTitle" || productName) {
            EXPECT_FALSE(getter);
            continue;
        }
        ASSERT_TRUE(getter);
        Json text;
        std::string error;
        // The registry works without the concrete type: cast turns the table into the pointer that
        // call expects, arguments go in as a JSON array, and the result comes back in text.
        ASSERT_TRUE(getter->call(info->cast(table), Json::array(), text, error)) << error;
        // The table was created for Japanese, so a getter that read a fixed column or the wrong
        // key would differ from this entry.
        EXPECT_EQ(text, table->Entry(key)->JP);
    }
    Json title;
    std::string error;
    // The level is passed as an array of one, and the composed title must come back through the
    // registry as it does from a direct call.
    ASSERT_TRUE(info->FindMethod("GetKeyLevelComplete")->call(info->cast(table), Json::array({4}), title, error));
    EXPECT_EQ(title, "レベル <size=85%>4 <size=100%>クリア");
}

TEST_F(SystemLocalizationTest, KeyOutsideTheListGivesNothing) {
    SystemLocalization* table = Table(SystemLanguage::English);
    // The count is one past the last valid key, the nearest value that must be refused.
    const auto outside = static_cast<LocalizationKeyType>(kLocalizationKeyCount);
    // Entry answers with a null pointer where GetKeyText answers with an empty text, so code that
    // calls Entry has to check the result before using it.
    EXPECT_EQ(table->Entry(outside), nullptr);
    EXPECT_EQ(table->GetKeyText(outside), "");
    EXPECT_EQ(LocalizationKeyName(outside), "");
    // The name must be complete, with its "Key" in front; "Collect" alone finds nothing, and the
    // result then tests as false.
    EXPECT_EQ(LocalizationKeyFromName("KeyCollect"), LocalizationKeyType::KeyCollect);
    EXPECT_FALSE(LocalizationKeyFromName("Collect"));
}

}  // namespace
