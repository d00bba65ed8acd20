/*
 * Fills a draw list from a small canvas on a 1000 by 2000 screen and checks what comes out: the
 * order of quads, what is left out, clip rectangles and text. The drawing tests place graphics
 * under the fixture's canvas, call UiSystem::Fill and read the list's vertices and commands. The
 * last test draws nothing and asks UiQueries what a button inherits from the group above it.
 */
#include "platform/ui/ui_system.h"

#include "platform/render/ui_draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/sprites.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_queries.h"
#include "ui_fixture.h"

class UiSystemTest : public UiFixture {
protected:
    Image* Colored(const std::string& name, Color c, Transform* parent = nullptr) {
        Image* image = Box(name, {0, 0}, {100, 100}, parent)->GetComponent<Image>();
        image->color = c;
        return image;
    }
    // The colour of each drawn quad, back to front.
    std::vector<Color> Drawn() {
        UiSystem::Fill(list);
        std::vector<Color> colors;
        // A quad is two triangles, six vertices in one colour, so the first vertex of every six
        // speaks for the whole quad.
        for (size_t i = 0; i < list.vertices().size(); i += 6) colors.push_back(list.vertices()[i].color);
        return colors;
    }
    UiDrawList list;
};

TEST_F(UiSystemTest, ParentsBeforeChildrenAndCanvasesBySortingOrder) {
    Image* parent = Colored("Parent", Color::red);
    Colored("Child", Color::green, parent->transform());
    Colored("Sibling", Color::blue);
    GameObject* back = GameObject::Create("Back");
    // This canvas is created after the fixture's, yet its order of -1 must put its backdrop first
    // in the list.
    back->AddComponent<Canvas>()->sortingOrder = -1;
    Colored("Backdrop", Color::black, back->transform());
    EXPECT_EQ(Drawn(), (std::vector<Color>{Color::black, Color::red, Color::green, Color::blue}));
}

TEST_F(UiSystemTest, InactiveDisabledAndInvisibleGraphicsAreNotDrawn) {
    Colored("Hidden", Color::red)->gameObject()->SetActive(false);
    Colored("Off", Color::green)->SetEnabled(false);
    // Zero alpha must drop the quad from the list, not leave a fully transparent one in it.
    Colored("Faded", Color::blue)->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    Colored("Shown", Color::white);
    EXPECT_EQ(Drawn(), (std::vector<Color>{Color::white}));
}

TEST_F(UiSystemTest, MaskClipsItsDescendants) {
    Colored("Outside", Color::white);
    GameObject* viewport = Box("Viewport", {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    Colored("Item", Color::red, viewport->transform());
    UiSystem::Fill(list);
    ASSERT_EQ(list.commands().size(), 2u);  // the viewport's own picture and its item share the clip
    EXPECT_FALSE(list.commands()[0].clipped);
    EXPECT_TRUE(list.commands()[1].clipped);
    // The viewport is centred at (500, 1000), so its 200 units begin at 500 - 100 = 400 and 1000 -
    // 100 = 900.
    EXPECT_EQ(list.commands()[1].clip, Rect(400, 900, 200, 200));
    EXPECT_EQ(list.commands()[1].vertexCount, 12);
}

TEST_F(UiSystemTest, TextDrawsGlyphsAndCurrencyIcons) {
    GameObject* label = GameObject::Create("Label", canvasObject->transform());
    label->AddComponent<RectTransform>()->sizeDelta = {600, 100};
    Text* text = label->AddComponent<Text>();
    text->text = "Coins <sprite=0>";
    text->fontSize = 40;
    text->color = Color(1, 1, 1, 0.5f);
    UiSystem::Fill(list);
    bool icon = false, glyphs = false;
    for (const UiDrawCommand& c : list.commands()) {
        icon = icon || c.texture == Sprites::Icon(0)->texture.get();
        glyphs = glyphs || c.alphaIsCoverage;
    }
    EXPECT_TRUE(icon);
    // Glyphs can be expected only where the library has fonts; the icon is a sprite and is checked
    // either way.
    if (FontLibrary::Shared().HasFonts()) {
        EXPECT_TRUE(glyphs);
    }
    // The text's alpha must reach the icon's quad as well as the glyphs.
    for (const UiVertex& v : list.vertices()) EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    EXPECT_EQ(UiQueries::TextOf(canvasObject), "Coins <sprite=0>");

    // Turned a quarter about its pivot, the text's quads turn with it.
    label->transform()->SetLocalEulerAngles({0, 0, 90});
    // The 600 by 100 label now stands 100 wide and 600 high, so its vertices lie within 50 and 300
    // of the centre, plus 0.01 for rounding. The list is reused, so quads left from the unturned
    // text would fail here.
    UiSystem::Fill(list);
    for (const UiVertex& v : list.vertices()) {
        EXPECT_NEAR(v.position.x, 500, 50.01);
        EXPECT_NEAR(v.position.y, 1000, 300.01);
    }
}

TEST_F(UiSystemTest, QueriesCombineGroupsAndButtons) {
    GameObject* panel = Box("Panel", {0, 0}, {300, 300});
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    GameObject* b = Box("Button", {0, 0}, {100, 50}, panel->transform());
    b->AddComponent<Button>();
    // The button has no group of its own; the panel's 0.5 comes down to it.
    EXPECT_FLOAT_EQ(UiQueries::AlphaOf(b), 0.5f);
    EXPECT_TRUE(UiQueries::InteractableOf(b));
    group->interactable = false;
    EXPECT_FALSE(UiQueries::InteractableOf(b));
    EXPECT_FALSE(UiQueries::InteractableOf(nullptr));
    Rect r;
    EXPECT_FALSE(UiQueries::ScreenRect(nullptr, r));
}
