/*
 * Presses on a button that stands in the scene, going through the camera's projection to find
 * where it lies on the screen. The fixture places the plate straight ahead of the camera, and Tap
 * feeds the event system directly, without running world frames. The tests then compare the
 * plate's own click count with what a press at a given pixel should do.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_queries.h"
#include "ui_fixture.h"

namespace {

// A name plate standing 10 m in front of the main camera, 2 m by 1 m, under a world-space canvas.
class WorldSpacePressTest : public UiFixture {
protected:
    // The base SetUp comes first because it resets the statics and sets the 1000 by 2000 screen
    // that the expected pixels rely on.
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
        GameObject* stand = GameObject::Create("NameCanvas");
        stand->transform()->SetPosition({0, 0, 10});
        stand->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        stand->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
        stand->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        plate = GameObject::Create("Plate", stand->transform());
        RectTransform* rt = plate->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size stretch the plate over the whole 200 by
        // 100 canvas.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        plate->AddComponent<Image>();
        plate->AddComponent<Button>()->AddListener([this] { ++clicks; });
    }
    // A click takes a press and a release, here both at the same point.
    void Tap(Vector2 p) {
        events.ProcessPointer({p, true});
        events.ProcessPointer({p, false});
    }

    EventSystem events;
    GameObject* plate = nullptr;
    int clicks = 0;
};

TEST_F(WorldSpacePressTest, APressOnTheProjectedPlateClicksIt) {
    Rect r;
    ASSERT_TRUE(UiQueries::ScreenRect(plate, r));
    EXPECT_NEAR(r.center().x, 500, 0.5f);
    EXPECT_NEAR(r.center().y, 1000, 0.5f);
    Tap(r.center());
    EXPECT_EQ(clicks, 1);
    // Five pixels beyond the right edge misses, so the count stays at one.
    Tap({r.xMax() + 5, r.center().y});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldSpacePressTest, ScreenSpaceWidgetsLieOverTheScene) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 400});
    int panelClicks = 0;
    panel->AddComponent<Button>()->AddListener([&] { ++panelClicks; });
    // The panel covers x 300 to 700 and y 800 to 1200, so this point lies on both the panel and
    // the plate; only the panel may take it.
    Tap({500, 1000});
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WorldSpacePressTest, APlateBehindTheCameraIsNotOnScreen) {
    // Moving the parent takes the plate with it. It stays on the camera's axis, so only its depth
    // can rule it out.
    plate->transform()->parent()->SetPosition({0, 0, -10});
    Rect r;
    EXPECT_FALSE(UiQueries::ScreenRect(plate, r));
    Tap({500, 1000});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
