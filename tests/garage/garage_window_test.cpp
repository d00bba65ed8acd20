// The garage window as the game loads it: the template's references resolve, its strips hold the
// game's 24 bodies, 8 engines and 7 wheel sets, the first prices and panels are what a new player
// sees, and a finger dragged across the strip through the event system changes the group.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "core/core_types.h"
#include "core/global_variables.h"
#include "finish/finish_types.h"
#include "garage/condition_button_unlock_random_cur.h"
#include "garage/garage_types.h"
#include "garage/group_button.h"
#include "garage/group_points.h"
#include "garage/group_product.h"
#include "garage/groups_category.h"
#include "garage/setting_shop_customize.h"
#include "garage/shop_customize_groups.h"
#include "garage/shop_customize_window.h"
#include "localization/localization_types.h"
#include "localization/system_localization.h"
#include "localization/localization_key_type.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/statics.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_types.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/render_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"
#include "vehicle/player_skin.h"
#include "vehicle/upgradeable_car.h"
#include "vehicle/vehicle_types.h"

namespace {

// Loads the garage window into a private world with its own input and event systems, then reads it
// back through shortcuts. SetUp prepares the process-wide state, Load builds the scene and runs
// one frame, and Group and TextAt work from then on. view and window stay null until Load has run.
class GarageWindowTest : public ::testing::Test {
protected:
    // The reset comes first, so statics left by an earlier test are gone before this one sets its
    // own. The memory backend keeps the test off the real settings and lets the window open as for
    // a new player. The types are registered before Load builds the window from its template.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        RegisterUiTypes();
        RegisterRenderTypes();
        RegisterGameUiTypes();
        RegisterLocalizationTypes();
        RegisterCoreTypes();
        RegisterFinishTypes();
        RegisterGarageTypes();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        Screen::SetSize(540, 1170);
        InputSystem::ClearQueue();
        world.AddSystem(&input);
        world.AddSystem(&events);
    }
    // The world is declared before the two systems and so outlives them; they are taken out here,
    // while they still exist, in the reverse of the order they were added.
    void TearDown() override {
        world.RemoveSystem(&events);
        world.RemoveSystem(&input);
        InputSystem::ClearQueue();
        Statics::ResetAll();
    }

    // Builds the scene in order of dependence: the global state and the shop catalogue, the
    // localization, then the canvas with the window under it. The frame passes before the tests
    // read any label.
    void Load(SystemLanguage language = SystemLanguage::English) {
        GameObject* keep = GameObject::Create("Keep");
        keep->AddComponent<GlobalVariables>();
        keep->AddComponent<SettingShopCustomize>();
        // Set before the SystemLocalization component is added, so the wanted language is in place
        // when it starts.
        Application::systemLanguage = language;
        GameObject::Create("SystemLocalization")->AddComponent<SystemLocalization>();
        GameObject* canvas = GameObject::Create("MenuCanvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        std::string error;
        root = Templates::Instantiate("ui/GarageWindow", canvas->transform(), &error);
        ASSERT_NE(root, nullptr) << error;
        world.Frame(kFrame);
        view = root->GetComponentInChildren<ShopCustomizeGroups>(true);
        window = root->GetComponent<ShopCustomizeWindow>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(window, nullptr);
    }
    // c is 0 for bodies, 1 for engines and 2 for wheels; g is 0 for basic, 1 for premium and 2 for
    // the prize room. Neither index is checked here.
    GroupProduct* Group(int c, int g) const { return view->CategoryAt(c)->GroupAt(g); }
    std::string TextAt(const std::string& path) const {
        GameObject* go = world.FindPath("MenuCanvas/GarageWindow/Panel/View/" + path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    static constexpr float kFrame = 1.0f / 60;
    World world;
    InputSystem input;
    EventSystem events;
    GameObject* root = nullptr;
    ShopCustomizeGroups* view = nullptr;
    ShopCustomizeWindow* window = nullptr;
};

TEST_F(GarageWindowTest, TheTemplateHoldsTheGamesProductsWithTheirValuesAndPrices) {
    Load();
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Peek().empty() ? "" : Log::Peek().back().text);
    // Rows are categories and columns are groups: 8+8+8 = 24 bodies, 3+3+2 = 8 engines, 3+2+2 = 7
    // wheel sets.
    const int counts[3][3] = {{8, 8, 8}, {3, 3, 2}, {3, 2, 2}};
    for (int c = 0; c < 3; ++c)
        for (int g = 0; g < 3; ++g) {
            ASSERT_EQ(Group(c, g)->buttonCount, counts[c][g]) << c << ":" << g;
            for (GroupButton* b : Group(c, g)->groupButton) {
                EXPECT_EQ(b->upgradeParam.size(), 10u);
                EXPECT_EQ(b->categoryFor, c);
                EXPECT_EQ(b->groupFor, g);
                EXPECT_NE(b->picture, nullptr);
                // A reference that is not null could still point at the wrong image, so the name
                // of its object is compared too.
                EXPECT_EQ(b->picture->gameObject()->name, "Picture");
            }
        }
    EXPECT_EQ(Group(0, 0)->ButtonAt(0)->productValue->text, "10% Reward");
    EXPECT_EQ(Group(1, 0)->ButtonAt(0)->productValue->text, "150 HP");
    EXPECT_EQ(Group(2, 0)->ButtonAt(0)->productValue->text, "50% Grip");
    EXPECT_EQ(TextAt("Conditions/Category0/Group0/Buy/Price"), "<sprite=0> 400");
    EXPECT_EQ(TextAt("GroupTitle"), "Basic");
    EXPECT_EQ(view->groupsPoint->pointsActive, 3);
    // Hidden and inert until the garage button opens it.
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(view->CategoryAt(0)->accessControl);
}

// Every product of the window as built: a picture slot, the template the race builds that product
// from (so the picture shows what the car will wear) and that has something to draw, and a name of
// its own in each of the twelve languages, which its faces show.
TEST_F(GarageWindowTest, EveryProductIsPicturedFromItsRaceTemplateAndNamedInEveryLanguage) {
    // The race templates need component types that the window does without, so these are
    // registered before the first of those templates is built.
    RegisterPhysicsTypes();
    RegisterVehicleTypes();
    Load();
    const SystemLocalization* texts = SystemLocalization::Instance;
    ASSERT_NE(texts, nullptr);
    // Each language file's own column, so no language passes on the English fallback.
    std::string KeyLocalization::*const columns[] = {&KeyLocalization::EN,  &KeyLocalization::RU,   &KeyLocalization::SP,
                                                     &KeyLocalization::GE,  &KeyLocalization::FR,   &KeyLocalization::IT,
                                                     &KeyLocalization::PTBR, &KeyLocalization::CNS, &KeyLocalization::CNT,
                                                     &KeyLocalization::JP,  &KeyLocalization::KR,   &KeyLocalization::TH};
    for (int c = 0; c < 3; ++c) {
        // Started anew per category, so a body and an engine may share a name but two bodies may
        // not.
        std::set<std::string> englishNames;
        for (int g = 0; g < 3; ++g)
            for (GroupButton* b : Group(c, g)->groupButton) {
                const int p = b->productID;
                SCOPED_TRACE(std::to_string(c) + "/" + std::to_string(g) + "/" + std::to_string(p));
                ASSERT_NE(b->picture, nullptr);
                // Bodies get their folder put in front and engine names are used as returned.
                // Wheel mesh ids count from 0 but their templates from 1, so mesh id 0 expects
                // wheels/Wheel1.
                const std::string expected = c == 0   ? std::string("cars/") + PlayerSkin::BodyResourceName(g, p)
                                             : c == 1 ? UpgradeableCar::EnginePartName(g, p)
                                                      : "wheels/Wheel" + std::to_string(PlayerSkin::WheelMeshId(g, p) + 1);
                EXPECT_EQ(b->pictureTemplate, expected);
                GameObject* holder = GameObject::Create("Holder");
                // Switched off before the product is built under it, so the car part is inactive
                // from the start.
                holder->SetActive(false);
                std::string error;
                GameObject* product = Templates::Instantiate(b->pictureTemplate, holder->transform(), &error);
                ASSERT_NE(product, nullptr) << error;
                EXPECT_FALSE(PictureRenderer::Collect(*product).empty());
                // Takes the product with it, so the 39 products of the loop do not pile up in the
                // world.
                GameObject::DestroyImmediate(holder);

                const std::optional<LocalizationKeyType> key = LocalizationKeyFromName(b->nameKey);
                ASSERT_TRUE(key) << b->nameKey;
                for (auto column : columns) EXPECT_FALSE((texts->Entry(*key)->*column).empty()) << b->nameKey;
                EXPECT_EQ(b->productName->text, texts->Entry(*key)->EN);
                // insert returns false in second when the name is already in the set, which is how
                // a duplicate is caught.
                EXPECT_TRUE(englishNames.insert(b->productName->text).second) << "two products named " << b->productName->text;
            }
    }
    // Headless there is nothing to draw with: the slots keep their stand-in colour, quietly.
    EXPECT_EQ(Group(0, 0)->ButtonAt(0)->pictureTexture(), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Peek().empty() ? "" : Log::Peek().back().text);
}

TEST_F(GarageWindowTest, TheGroupTitleFollowsTheDeviceLanguage) {
    Load(SystemLanguage::Russian);
    EXPECT_EQ(TextAt("GroupTitle"), SystemLocalization::Instance->GetKeyBacis());
    // With a fall back to English both sides of the line above would read Basic and still match;
    // this line rules that out.
    EXPECT_NE(TextAt("GroupTitle"), "Basic");
    EXPECT_EQ(Group(1, 0)->ButtonAt(0)->productValue->text, "150 " + SystemLocalization::Instance->GetKeyHP());
}

TEST_F(GarageWindowTest, AFingerDraggedAcrossTheOpenStripChangesTheGroupAndTheArrowsAndDotsAgree) {
    Load();
    window->Opened();
    // Half a second for the window to open before the finger comes down.
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    // From the middle of the strip, two thirds of the screen to the left, then lifted.
    InputSystem::QueuePointer(PointerPhase::Down, 400, 600);
    world.Frame(kFrame);
    // 19 moves, 20 pixels apart and the first at the press point, with a frame after each so the
    // drag is gradual.
    for (int x = 400; x >= 40; x -= 20) {
        InputSystem::QueuePointer(PointerPhase::Move, static_cast<float>(x), 600);
        world.Frame(kFrame);
    }
    // A frame without a move lets the finger rest before the lift, so that distance decides and
    // not a flick.
    world.Frame(kFrame);
    InputSystem::QueuePointer(PointerPhase::Up, 40, 600);
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    GroupsCategory* bodies = view->CategoryAt(0);
    EXPECT_EQ(bodies->currentActiveGroupID, 1);
    EXPECT_EQ(view->groupsPoint->ActivePoint(), 1);
    EXPECT_EQ(TextAt("GroupTitle"), "Premium");
    EXPECT_TRUE(view->buttonLeft->interactable);
    // The active group sits at local x 0, the centre of the strip.
    EXPECT_NEAR(Group(0, 1)->transform()->localPosition().x, 0, 1e-3);
    // The premium panel and its price.
    EXPECT_EQ(TextAt("Conditions/Category0/Group1/Buy/Price"), "<sprite=0> 1500");
}

}  // namespace
