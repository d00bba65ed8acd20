// The main menu's collection button and the collection window it opens, by type.

#include "flow/general_button_collection.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "offers/collection_window.h"

namespace {

// Gives each test one object with the platform Button and the component under test. The window
// reference is left unset, so a test that needs a window assigns it before the first frame.
class CollectionButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Statics::ResetAll();
        Log::Clear();
        SettingsStore::UseMemoryBackend();
        GameObject* go = GameObject::Create("CollectionButton");
        go->AddComponent<Button>();
        button = go->AddComponent<GeneralButton_Collection>();
    }
    void TearDown() override { Statics::ResetAll(); }

    World world;
    GeneralButton_Collection* button = nullptr;
};

TEST_F(CollectionButtonTest, APressOpensTheCollectionWindow) {
    CollectionWindow* window = GameObject::Create("Collection")->AddComponent<CollectionWindow>();
    button->windowCollection = window;
    // The component gets a frame to start before the click arrives.
    world.Frame(1.0f / 60);
    button->GetComponent<Button>()->Click();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The press must be harmless without a window: one log line and no crash.
TEST_F(CollectionButtonTest, WithoutAWindowAPressWritesTheNullLineOnly) {
    world.Frame(1.0f / 60);
    button->GetComponent<Button>()->Click();
    std::vector<LogLine> lines = Log::TakeLines();
    // Stops the test on a wrong count, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Component 'CollectionWindow' is null");
}

}  // namespace
