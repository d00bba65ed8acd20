// Labels that fill themselves from the table when they start, alone, in a loaded scene and in the
// main menu's template.
#include "localization/localization_text.h"

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "core/global_variables.h"
#include "flow/flow_types.h"
#include "localization_fixture.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "services/game_services_types.h"
#include "ui/game_ui_types.h"

namespace {

// Puts labels into a world, runs a frame and compares what they show with the table or with fixed
// translations. A label fills itself when it starts, and that happens inside a frame, so its key
// and flags must be set before the first one. The device language must be set before the table is
// created, since the table takes it over at that moment. The later tests use the same path with
// labels built from scene data and from templates, whose component types have to be registered
// beforehand.
constexpr float kFrame = 1.0f / 60;

class LocalizationTextTest : public LocalizationFixture {
protected:
    // Returns the Text rather than the LocalizationText, since the tests look at what is
    // displayed. The flags are set after AddComponent, which is early enough because the label
    // starts in the next frame.
    Text* Label(LocalizationKeyType key, bool useInterfaceText, bool useSceneText) {
        GameObject* go = GameObject::Create("Label");
        Text* text = go->AddComponent<Text>();
        text->SetText("from the scene");
        auto* label = go->AddComponent<LocalizationText>();
        label->localizationKey = key;
        label->useInterfaceText = useInterfaceText;
        label->useSceneText = useSceneText;
        return text;
    }
};

// Each row gets a new label and one frame. The flags say where a label belongs, but the key
// decides too: KeyLevel fills in the scene and KeyGarage does not, although both rows set only
// useSceneText.
TEST_F(LocalizationTextTest, StartPutsTheKeysTextOnItsLabelUnlessCodeOwnsIt) {
    using K = LocalizationKeyType;
    struct Case {
        K key;
        bool useInterfaceText, useSceneText, filled;
    };
    const Case cases[] = {
        {K::KeySettings, true, false, true},
        {K::KeySearchForOpponent, true, false, true},
        {K::KeyLevel, true, true, true},
        // Texts that code sets keep what the scene gave them.
        {K::KeyCollect, true, false, false},
        {K::KeyLevelBonusComplete, true, false, false},
        {K::KeyHP, true, false, false},
        {K::KeyLevelC, true, false, false},
        {K::KeyNextBonusLater, true, false, false},
        // Signs in the 3D scene show only the level and bonus words.
        {K::KeyLevel, false, true, true},
        {K::KeyBonus, false, true, true},
        {K::KeyGarage, false, true, false},
        {K::KeySettings, false, false, false},
    };
    // In German the filled text differs from the placeholder, and the expected value is read from
    // the table's GE column, so a reworded translation does not break the test.
    SystemLocalization* table = Table(SystemLanguage::German);
    for (const Case& c : cases) {
        const std::string name(LocalizationKeyName(c.key));
        SCOPED_TRACE(name + (c.useInterfaceText ? " interface" : "") + (c.useSceneText ? " scene" : ""));
        Text* text = Label(c.key, c.useInterfaceText, c.useSceneText);
        world.Frame(kFrame);
        EXPECT_EQ(text->text, c.filled ? table->Entry(c.key)->GE : "from the scene");
    }
    // Labels that keep their text do so silently. The count also covers the creation of the table,
    // as the log was last cleared in SetUp.
    EXPECT_EQ(Log::ErrorCount(), 0);
}

// The "3" stands for a text that code writes later. A label that filled itself again in the second
// frame would overwrite it.
TEST_F(LocalizationTextTest, ALabelIsFilledOnce) {
    Table(SystemLanguage::Korean);
    Text* text = Label(LocalizationKeyType::KeyRetry, true, false);
    world.Frame(kFrame);
    EXPECT_EQ(text->text, "다시 하기");
    text->SetText("3");
    world.Frame(kFrame);
    EXPECT_EQ(text->text, "3");
}

// The two cases are logged at different levels: a missing table is a warning, a key outside the
// list an error. The order matters, because the first label must have started before the table
// exists.
TEST_F(LocalizationTextTest, WithoutATableOrWithABadKeyTheLabelKeepsItsText) {
    Text* text = Label(LocalizationKeyType::KeyRetry, true, false);
    world.Frame(kFrame);
    EXPECT_EQ(text->text, "from the scene");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "LocalizationText-SetText-Label: no SystemLocalization"));

    Table(SystemLanguage::English);
    // The cast puts 500 into the field although no key has that value. Such a key has no name, so
    // the message gives the number.
    Text* odd = Label(static_cast<LocalizationKeyType>(500), true, false);
    world.Frame(kFrame);
    EXPECT_EQ(odd->text, "from the scene");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "LocalizationText-SetText-Label: localizationKey 500 is not a LocalizationKeyType"));
}

// The table stands after the labels in the file: on a scene load every object is created before
// any label starts, so they still read the device language.
TEST_F(LocalizationTextTest, LabelsOfALoadedSceneReadTheTableWhereverItStands) {
    // The scene data names its components by strings, so their types must be registered before the
    // load.
    RegisterUiTypes();
    RegisterCoreTypes();
    RegisterFlowTypes();
    RegisterGameUiTypes();
    Application::systemLanguage = SystemLanguage::Thai;
    // Must be set before the frame in which the counter writes its text.
    GlobalVariables::levelOfGame = 7;
    SceneManager scenes{world};
    world.AddSystem(&scenes);
    // The search label leaves out both flags and relies on the component's defaults, unlike the
    // labels built by Label.
    const Json scene = Json::parse(R"({"objects": [
        {"name": "Search", "components": [{"type": "Text", "text": "Searching for an opponent..."},
                                          {"type": "LocalizationText", "localizationKey": "KeySearchForOpponent"}]},
        {"name": "LevelCounter", "components": [{"type": "Text", "text": "Level 1"},
                                                {"type": "LevelInGame", "levelCounter": "LevelCounter"}]},
        {"name": "SystemLocalization", "components": [{"type": "SystemLocalization"}]}]})");
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Main", "main.json", scene, &error)) << error;
    world.Frame(kFrame);
    EXPECT_EQ(world.FindPath("Search")->GetComponent<Text>()->text, "กำลังหาคู่แข่ง...");
    // The word comes from the Thai column and the number from levelOfGame, so nothing of the
    // placeholder "Level 1" is left.
    EXPECT_EQ(world.FindPath("LevelCounter")->GetComponent<Text>()->text, "ด่าน 7");
}

TEST_F(LocalizationTextTest, MainMenuLabelsFollowTheDeviceLanguage) {
    RegisterUiTypes();
    RegisterCoreTypes();
    RegisterFlowTypes();
    RegisterGameUiTypes();
    // Template names such as "ui/MainMenu" are looked up under this folder, so it has to be set
    // before Instantiate.
    SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
    GlobalVariables::levelOfGame = 1;
    Table(SystemLanguage::ChineseSimplified);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::string error;
    // The menu is hung under the canvas, which is why the paths below begin with Canvas/MainMenu.
    ASSERT_TRUE(Templates::Instantiate("ui/MainMenu", canvas->transform(), &error)) << error;
    world.Frame(kFrame);
    struct Case {
        const char* path;
        const char* text;
    };
    // Paths are relative to the menu's root. The counter's row combines a translated word with the
    // level set above; the others are plain table texts.
    const Case cases[] = {
        {"LevelCounter", "关卡 1"},
        {"Buttons/Skins/Label", "车库"},
        {"Buttons/Collection/Label", "收藏"},
        {"Buttons/Bonus/Label", "每日奖励"},
        {"Buttons/Settings/Label", "设置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* go = world.FindPath(std::string("Canvas/MainMenu/") + c.path);
        // Stops at a path that no longer exists, before the pointer is used; the trace names the
        // path. Renaming a node in the template therefore means changing the table above.
        ASSERT_TRUE(go);
        EXPECT_EQ(go->GetComponent<Text>()->text, c.text);
    }
}

// The settings switches' faces are words of the device language too.
TEST_F(LocalizationTextTest, SettingsSwitchFacesFollowTheDeviceLanguage) {
    RegisterUiTypes();
    RegisterGameServicesTypes();
    RegisterGameUiTypes();
    SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
    Table(SystemLanguage::Thai);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    std::string error;
    ASSERT_TRUE(Templates::Instantiate("ui/SettingsWindow", canvas->transform(), &error)) << error;
    world.Frame(kFrame);
    for (const char* row : {"Sound", "Vibro"}) {
        SCOPED_TRACE(row);
        // Both rows share the same inner layout, so one pair of paths below the row's name serves
        // for the two switches.
        const std::string at = std::string("Canvas/SettingsWindow/Card/") + row;
        GameObject* on = world.FindPath(at + "/On/Text");
        GameObject* off = world.FindPath(at + "/Off/Text");
        ASSERT_TRUE(on && off);
        // The off face fills itself the first time it shows, when the switch is turned off.
        off->transform()->parent()->gameObject()->SetActive(true);
        // Activating the face is not enough by itself: its label still needs a frame in which to
        // start.
        world.Frame(kFrame);
        EXPECT_EQ(on->GetComponent<Text>()->text, "เปิด");
        EXPECT_EQ(off->GetComponent<Text>()->text, "ปิด");
    }
}

}  // namespace
