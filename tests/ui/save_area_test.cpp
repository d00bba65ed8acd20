/*
 * Drives a SaveArea through its wake-up and later frames and reads back the anchors it gives two
 * panels. The fixture sets the static Screen first, then wires the component on an inactive
 * canvas, so waking already sees both. One test changes the screen and expects new anchors a frame
 * later; the other expects no writes while the area stays the same.
 */
#include "ui/save_area.h"

#include <gtest/gtest.h>

#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"

namespace {

class SaveAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1000, 2000);
        Screen::safeArea = Rect{0, 100, 1000, 1800};
        GameObject* canvas = GameObject::Create("Canvas");
        for (const char* name : {"Top", "Bottom"}) {
            RectTransform* rt = GameObject::Create(name, canvas->transform())->AddComponent<RectTransform>();
            // A non-zero start, so the zero position expected later has to come from SaveArea.
            rt->anchoredPosition = Vector2(5, 5);
            panels.push_back(rt);
        }
        // Configured before it wakes, as a scene load does.
        canvas->SetActive(false);
        saveArea = canvas->AddComponent<SaveArea>();
        saveArea->panels = {panels[0], nullptr, panels[1]};  // an empty slot is skipped
        canvas->SetActive(true);
    }
    void TearDown() override { Screen::SetSize(540, 1170); }

    World world;
    std::vector<RectTransform*> panels;
    SaveArea* saveArea = nullptr;
};

}  // namespace

TEST_F(SaveAreaTest, PanelsFillTheSafeAreaFromCreationAndFollowItsChanges) {
    for (RectTransform* rt : panels) {
        // Anchors are fractions of the screen: 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95.
        EXPECT_EQ(rt->anchorMin, Vector2(0, 0.05f));
        EXPECT_EQ(rt->anchorMax, Vector2(1, 0.95f));
        EXPECT_EQ(rt->anchoredPosition, Vector2(0, 0));
        EXPECT_EQ(rt->sizeDelta, Vector2(0, 0));
    }
    EXPECT_EQ(saveArea->lastSafeArea, Rect(0, 100, 1000, 1800));

    // A rotation: the next frame re-anchors every panel.
    Screen::SetSize(2000, 1000);
    Screen::safeArea = Rect{150, 0, 1700, 1000};
    world.Frame(1.0f / 60);
    for (RectTransform* rt : panels) {
        EXPECT_EQ(rt->anchorMin, Vector2(0.075f, 0));
        EXPECT_EQ(rt->anchorMax, Vector2(0.925f, 1));
    }
}

TEST_F(SaveAreaTest, AnUnchangedSafeAreaLeavesThePanelsAlone) {
    world.Frame(1.0f / 60);
    // Serves as a marker: another anchoring pass would set it back to zero.
    panels[0]->sizeDelta = Vector2(40, 40);
    world.Frame(1.0f / 60);
    EXPECT_EQ(panels[0]->sizeDelta, Vector2(40, 40));
}
