/*
 * Checks the canvas scale factor, first as a pure calculation over a table of screen sizes and
 * match values, then through a live canvas where layout units are compared with screen pixels.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/ui/ui_queries.h"
#include "ui_fixture.h"

struct ScaleCase {
    float width, height, match, expected;
};

// Blending logarithms makes the result width ratio^(1 - match) * height ratio^match. At 0.5 that
// is the square root of the product: for 1536x2048, sqrt(1.237 * 0.762) is about 0.971, where a
// plain average would give 0.999.
TEST(CanvasScalerTest, ScaleBlendsWidthAndHeightInLogSpace) {
    const Vector2 reference(1242, 2688);
    const float w43 = 1536.0f / 1242, h43 = 2048.0f / 2688;
    const ScaleCase cases[] = {
        {1242, 2688, 0.5f, 1},
        {1080, 2340, 0, 1080.0f / 1242},
        {1080, 2340, 1, 2340.0f / 2688},
        {1080, 2340, 0.5f, std::sqrt(1080.0f / 1242 * 2340.0f / 2688)},
        {1536, 2048, 0, w43},                    // 4:3 following the width: big
        {1536, 2048, 1, h43},                    // following the height: small
        {1536, 2048, 0.5f, std::sqrt(w43 * h43)},
        {1536, 2048, 2, h43},                    // match is clamped
    };
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize({c.width, c.height}, reference, c.match), c.expected, 1e-5)
            << c.width << "x" << c.height << " match " << c.match;
}

using CanvasScalerLayoutTest = UiFixture;

TEST_F(CanvasScalerLayoutTest, CanvasUnitsAreScreenPixelsOverTheScale) {
    Screen::SetSize(1080, 2340);
    CanvasScaler* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    GameObject* full = Box("Full", {0, 0}, {0, 0});
    RectTransform* rt = full->GetComponent<RectTransform>();
    // Anchors at opposite corners with a zero size make the box fill the canvas, so its rect
    // measures the canvas itself.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    Rect r;
    // ScreenRect reports pixels, whereas rect() below reports canvas units. The scale is 2340 /
    // 2688, about 0.871, so 1080 pixels of width become about 1240.6 units.
    ASSERT_TRUE(UiQueries::ScreenRect(full, r));
    EXPECT_NEAR(r.width, 1080, 1e-2);
    EXPECT_NEAR(r.height, 2340, 1e-2);
    // Matching the height, the canvas is exactly the reference height tall.
    EXPECT_NEAR(rt->rect().height, 2688, 1e-2);
    EXPECT_NEAR(rt->rect().width, 1080 * 2688.0f / 2340, 1e-2);
    EXPECT_NEAR(canvas->scaleFactor(), 2340.0f / 2688, 1e-6);
}
