#include "platform/ui/rect_transform.h"

#include "platform/ui/ui_queries.h"
#include "ui_fixture.h"

using RectTransformTest = UiFixture;

struct AnchorCase {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedLocal;     // rect() relative to the pivot
    Vector2 expectedPivot;  // the Transform's local position in the parent (parent rect 0,0 .. 400,200)
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheBox) {
    const Rect parent(0, 0, 400, 200);
    const AnchorCase cases[] = {
        // Centre anchor, centre pivot: size is the size delta.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {200, 100}},
        // Stretched over the parent, shrunk by 20 each way.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-180, -80, 360, 160}, {200, 100}},
        // Bottom-left pivot at the top-right anchor, moved in.
        {{1, 1}, {1, 1}, {0, 0}, {-30, -20}, {30, 20}, {0, 0, 30, 20}, {370, 180}},
        // A horizontal strip along the bottom, pivot at its top.
        {{0, 0}, {1, 0}, {0.5f, 1}, {0, 60}, {0, 60}, {-200, -60, 400, 60}, {200, 60}},
        // Anchors spanning the middle half, pivot off-centre.
        {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}, {10, 0}, {0, 0}, {-50, -75, 200, 100}, {160, 125}},
    };
    for (const AnchorCase& c : cases) {
        Rect local = RectTransform::RectIn(parent, c.anchorMin, c.anchorMax, c.sizeDelta, c.pivot);
        Vector2 pivotPoint = RectTransform::AnchorReference(parent, c.anchorMin, c.anchorMax, c.pivot) + c.anchoredPosition;
        EXPECT_EQ(local, c.expectedLocal);
        EXPECT_EQ(pivotPoint, c.expectedPivot);
    }
}

TEST_F(RectTransformTest, ScreenRectFollowsTheParentChain) {
    // No scaler: canvas units are pixels, centred on the 1000 x 2000 screen.
    GameObject* panel = Box("Panel", {100, 200}, {400, 600});
    GameObject* child = Box("Child", {0, 0}, {0, 100}, panel->transform());
    RectTransform* rt = child->GetComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    Rect r;
    ASSERT_TRUE(UiQueries::ScreenRect(child, r));
    EXPECT_EQ(r, Rect(400, 1400, 400, 100));  // the top 100 units of the panel (400..800, 900..1500)
}

TEST_F(RectTransformTest, ScaleAndRotationActAboutThePivot) {
    GameObject* box = Box("Box", {0, 0}, {200, 100});
    RectTransform* rt = box->GetComponent<RectTransform>();
    rt->pivot = {0, 0};
    box->transform()->SetLocalScale({2, 2, 1});
    Rect r;
    ASSERT_TRUE(UiQueries::ScreenRect(box, r));
    EXPECT_EQ(r, Rect(500, 1000, 400, 200));  // grows away from the pivot at the screen centre

    box->transform()->SetLocalScale({1, 1, 1});
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(UiQueries::ScreenRect(box, r));
    EXPECT_NEAR(r.xMin(), 400, 1e-3);
    EXPECT_NEAR(r.xMax(), 500, 1e-3);
    EXPECT_NEAR(r.yMin(), 1000, 1e-3);
    EXPECT_NEAR(r.yMax(), 1200, 1e-3);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* box = Box("Box", {10, 20}, {50, 50});
    RectTransform* rt = box->GetComponent<RectTransform>();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(box->transform()->localPosition(), Vector3(10, 20, 0));

    box->transform()->SetLocalPosition({-300, 40, 0});  // as the window animators do
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->anchoredPosition, Vector2(-300, 40));

    rt->anchoredPosition = {5, 5};
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(box->transform()->localPosition(), Vector3(5, 5, 0));
}

TEST_F(RectTransformTest, WorldCornersGoBottomLeftTopLeftTopRightBottomRight) {
    GameObject* box = Box("Box", {0, 0}, {100, 50});
    Canvas::ForceUpdateCanvases();
    Vector3 c[4];
    box->GetComponent<RectTransform>()->GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector3(450, 975, 0));
    EXPECT_EQ(c[1], Vector3(450, 1025, 0));
    EXPECT_EQ(c[2], Vector3(550, 1025, 0));
    EXPECT_EQ(c[3], Vector3(550, 975, 0));
}

TEST_F(RectTransformTest, WorldSpaceCanvasHasNoScreenRect) {
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    GameObject* box = Box("Box", {0, 0}, {1, 1});
    Rect r;
    EXPECT_FALSE(UiQueries::ScreenRect(box, r));
    Vector3 c[4];
    canvasObject->transform()->SetPosition({10, 0, 0});
    Canvas::ForceUpdateCanvases();
    box->GetComponent<RectTransform>()->GetWorldCorners(c);
    EXPECT_EQ(c[0], Vector3(9.5f, -0.5f, 0));
}
