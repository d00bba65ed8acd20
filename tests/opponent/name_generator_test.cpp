/*
 * Checks that the opponent's names are cut correctly out of a text, that the shipped list loads
 * when the generator starts, and that its loader turns down paths outside the content directory.
 * The generator finds the list through the static content path, which must be set before the first
 * frame.
 */
#include "opponent/name_generator.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"

namespace {

TEST(NameGeneratorLines, EachLineEndedByCarriageReturnAndLineFeedIsOneName) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"Ann\r\nBo Duke\r\n", {"Ann", "Bo Duke"}},
                          Case{"Ann\r\nBo Duke", {"Ann"}},  // no line break after the last name: it is lost
                          Case{"", {}}, Case{"Solo\r\n", {"Solo"}}}) {
        // A name counts only once its line break is found, so "Ann\r\nBo Duke" gives just "Ann".
        EXPECT_EQ(NameGenerator::SplitNames(c.text), c.names) << ::testing::PrintToString(std::string(c.text));
    }
}

TEST(NameGeneratorAsset, TheShippedListGivesCleanNames) {
    Log::SetEcho(false);
    Application::contentPath = MUDLINE_CONTENT_DIR;
    World world;
    auto* generator = GameObject::Create("Names")->AddComponent<NameGenerator>();
    world.Frame(1.0f / 60);
    ASSERT_GT(generator->botsNames.size(), 10u);
    for (const std::string& name : generator->botsNames) {
        EXPECT_FALSE(name.empty());
        // A leftover carriage return would not show in a log but would end up in the displayed
        // name.
        EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos) << name;
    }
    const std::string drawn = generator->GetRandomName();
    EXPECT_NE(std::find(generator->botsNames.begin(), generator->botsNames.end(), drawn), generator->botsNames.end());
    Statics::ResetAll();
}

TEST(NameGeneratorAsset, OnlyContentFilesAreRead) {
    FakeNames asset;
    std::string error;
    // An absolute path, a climb out at once, a climb out by way of a subfolder, and an empty name.
    for (const char* file : {"/etc/passwd", "../CMakeLists.txt", "text/../../README.md", ""})
        EXPECT_FALSE(FakeNames::Load(file, asset, error)) << file;
}

}  // namespace
