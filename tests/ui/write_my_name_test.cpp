/*
 * Tests how WriteMyName takes a new player name from the on-screen keyboard. The fixture seeds one
 * name in the settings store and in the globals and runs a frame, so a test begins with a writer
 * that already holds it. Most tests then open the keyboard, edit, and let a frame pass before they
 * look at the writer, the text field, the store and the analytics sink.
 */
#include "ui/write_my_name.h"

#include <gtest/gtest.h>

#include <string>

#include "core/global_variables.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/input/on_screen_keyboard.h"
#include "platform/services/event_sink.h"
#include "platform/services/second_analytics_service.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace {

class WriteMyNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The reset comes before the seeding below, so it cannot wipe the names just stored.
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        SettingsStore::SetString("PlayerName", "Player4321");
        GlobalVariables::playerName = "Player4321";
        GameObject* canvas = GameObject::Create("PlayerName");
        field = GameObject::Create("Name", canvas->transform())->AddComponent<Text>();
        writer = canvas->AddComponent<WriteMyName>();
        writer->playerNameField = field;
        world.Frame(1.0f / 60);
    }
    void TearDown() override { Statics::ResetAll(); }

    // The player presses the name, does `edit` on the keyboard, and a frame passes.
    void Rename(const std::function<void(OnScreenKeyboard&)>& edit) {
        writer->OpenKeyboard();
        auto keyboard = OnScreenKeyboard::current();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(keyboard);
        edit(*keyboard);
        world.Frame(1.0f / 60);
    }

    World world;
    Text* field = nullptr;
    WriteMyName* writer = nullptr;
};

TEST_F(WriteMyNameTest, StartsFromTheStoredNameAndOpensTheKeyboardWithItLimitedToTwelve) {
    EXPECT_EQ(writer->currentName, "Player4321");
    EXPECT_EQ(field->text, "Player4321");
    writer->OpenKeyboard();
    auto keyboard = OnScreenKeyboard::current();
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->text(), "Player4321");
    EXPECT_EQ(keyboard->characterLimit(), 12);
    world.Frame(1.0f / 60);  // still typing: nothing happens yet
    EXPECT_TRUE(writer->claviature);
    EXPECT_TRUE(SecondAnalyticsService::Sink().Take().empty());
}

TEST_F(WriteMyNameTest, ConfirmedNameIsShownStoredAndReported) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    // The rounds share one writer, so each starts with the name left by the round before. The last
    // name has 15 characters and is cut to the limit of 12.
    for (const Case& c : {Case{"Rex", "Rex"}, Case{"", ""}, Case{"MudlineDriver99", "MudlineDrive"}}) {
        // The keyboard opens with the current name in it, so the old text is erased first: ten
        // backspaces for "Player4321", three for "Rex".
        Rename([&](OnScreenKeyboard& k) {
            while (k.length() > 0) k.Backspace();
            k.Type(c.typed);
            k.Confirm();
        });
        EXPECT_EQ(writer->currentName, c.stored);
        EXPECT_EQ(field->text, c.stored);
        // Checked apart from the value, because an empty name must stay stored rather than remove
        // the key.
        EXPECT_TRUE(SettingsStore::HasKey("PlayerName"));
        EXPECT_EQ(SettingsStore::GetString("PlayerName"), c.stored);
        EXPECT_EQ(GlobalVariables::playerName, c.stored);
        EXPECT_FALSE(writer->claviature);
        auto events = SecondAnalyticsService::Sink().Take();
        // One event per round also shows that Take() emptied the sink the round before. ASSERT,
        // because the next lines read events[0].
        ASSERT_EQ(events.size(), 1u) << c.typed;
        EXPECT_EQ(events[0]["name"], "AddFeatures");
        EXPECT_EQ(events[0]["params"], nlohmann::ordered_json({{"Rename", "Complete"}}));
    }
}

TEST_F(WriteMyNameTest, APressDuringARaceOpensNoKeyboard) {
    GlobalVariables::StartLevel();
    writer->OpenKeyboard();
    EXPECT_FALSE(OnScreenKeyboard::visible());
    EXPECT_FALSE(writer->claviature);
}

TEST_F(WriteMyNameTest, CancelledKeyboardChangesNothing) {
    // "Player4321" and "zz" make exactly 12 characters, so the limit is not what rejects this
    // edit.
    Rename([](OnScreenKeyboard& k) {
        k.Type("zz");
        k.Cancel();
    });
    EXPECT_EQ(writer->currentName, "Player4321");
    EXPECT_EQ(field->text, "Player4321");
    EXPECT_EQ(SettingsStore::GetString("PlayerName"), "Player4321");
    EXPECT_FALSE(writer->claviature);
    EXPECT_TRUE(SecondAnalyticsService::Sink().Take().empty());
}

}  // namespace
