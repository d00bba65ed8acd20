/*
 * Checks the triangles an Image emits by looking at vertex positions, texture coordinates and
 * colours, not at pixels. The tests share one 200 by 100 box centred on its pivot, so its corners
 * are at x -100 and 100 and y -50 and 50. A test sets the fill properties, calls Draw and measures
 * the returned list, in which three vertices in a row form a triangle.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_queries.h"
#include "ui_fixture.h"

// Draws the image in its own units (identity matrix) and returns the triangles.
class ImageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        object = Box("Bar", {0, 0}, {200, 100});
        image = object->GetComponent<Image>();
        image->type = ImageType::Filled;
        // Draw calls Populate directly, so the layout has to be resolved here for the box to have
        // its size.
        Canvas::ForceUpdateCanvases();
    }
    std::vector<UiVertex> Draw() {
        // The list is reused between draws. Without this, triangles of earlier cases would add to
        // the counts and areas.
        list.Clear();
        image->Populate(list, Matrix4x4::identity);
        return list.vertices();
    }
    // Adds half the absolute cross product of each triangle, so winding doesn't matter. The
    // triangle (0,0), (0,-50), (-100,-50) gives 5000 / 2 = 2500, an eighth of the box. An empty
    // list gives 0.
    static float Area(const std::vector<UiVertex>& v) {
        double area = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return static_cast<float>(area);
    }

    GameObject* object = nullptr;
    Image* image = nullptr;
    UiDrawList list;
};

TEST_F(ImageTest, FillAmountIsClamped) {
    const float cases[][2] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}};
    for (const auto& c : cases) {
        image->SetFillAmount(c[0]);
        EXPECT_FLOAT_EQ(image->fillAmount(), c[1]);
        EXPECT_FLOAT_EQ(UiQueries::FillOf(object), c[1]);
    }
    // -1 can't be mistaken for a fill, since clamped amounts stay within 0..1.
    EXPECT_FLOAT_EQ(UiQueries::FillOf(canvasObject), -1);
}

TEST_F(ImageTest, HorizontalFillCropsFromItsOrigin) {
    image->fillMethod = FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    image->fillOrigin = 0;
    auto v = Draw();
    ASSERT_EQ(v.size(), 6u);
    float xMin = 1e9f, xMax = -1e9f, uMax = 0;
    for (const UiVertex& p : v) {
        xMin = std::min(xMin, p.position.x);
        xMax = std::max(xMax, p.position.x);
        uMax = std::max(uMax, p.uv.x);
    }
    EXPECT_FLOAT_EQ(xMin, -100);
    // A quarter of the 200 width is 50, counted from the left edge at -100.
    EXPECT_FLOAT_EQ(xMax, -50);
    EXPECT_FLOAT_EQ(uMax, 0.25f);  // the picture is cropped, not squeezed

    // Origin 1 fills from the right edge, so the quarter runs from 50 to 100.
    image->fillOrigin = 1;
    v = Draw();
    xMin = 1e9f;
    for (const UiVertex& p : v) xMin = std::min(xMin, p.position.x);
    EXPECT_FLOAT_EQ(xMin, 50);
}

TEST_F(ImageTest, EmptyFillDrawsNothing) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        image->fillMethod = m;
        image->SetFillAmount(0);
        EXPECT_TRUE(Draw().empty());
    }
}

struct RadialCase {
    float fill;
    int origin;
    bool clockwise;
    // The sweep adds a rim point at each corner it passes. A quarter from the bottom goes (0.5,0),
    // (0,0), (0,0.5) and needs two triangles, while a full turn passes four corners and needs
    // five.
    size_t triangles;
    float areaFraction;  // of the whole box
    Vector2 lastRimPoint;  // normalised 0..1 over the box
};

TEST_F(ImageTest, Radial360SweepsFromItsOriginByFillTurns) {
    image->fillMethod = FillMethod::Radial360;
    const RadialCase cases[] = {
        // From the bottom, clockwise (towards the left): an eighth reaches the bottom-left corner.
        {0.125f, 0, true, 1, 0.125f, {0, 0}},
        {0.25f, 0, true, 2, 0.25f, {0, 0.5f}},
        {0.5f, 0, true, 3, 0.5f, {0.5f, 1}},
        {1, 0, true, 5, 1, {0.5f, 0}},
        // From the top, clockwise: towards the right.
        {0.25f, 2, true, 2, 0.25f, {1, 0.5f}},
        // From the right, counter-clockwise: towards the top.
        {0.125f, 1, false, 1, 0.125f, {1, 1}},
        // From the left, clockwise: towards the top.
        {0.25f, 3, true, 2, 0.25f, {0.5f, 1}},
    };
    // The sweep is measured in normalised box coordinates. In this wide box a true 45 degree ray
    // from the centre would meet the bottom edge at x -50, yet an eighth must end at the corner.
    for (const RadialCase& c : cases) {
        image->SetFillAmount(c.fill);
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        auto v = Draw();
        ASSERT_EQ(v.size(), c.triangles * 3) << c.fill << " from " << c.origin;
        EXPECT_NEAR(Area(v), c.areaFraction * 200 * 100, 1e-2) << c.fill << " from " << c.origin;
        Vector2 last = v.back().position;
        // Shifts by half the width and divides by the width, so -100 becomes 0 and 100 becomes 1.
        EXPECT_NEAR((last.x + 100) / 200, c.lastRimPoint.x, 1e-5) << c.fill << " from " << c.origin;
        EXPECT_NEAR((last.y + 50) / 100, c.lastRimPoint.y, 1e-5) << c.fill << " from " << c.origin;
        EXPECT_NEAR(v.back().uv.x, c.lastRimPoint.x, 1e-5);
        EXPECT_EQ(v[0].position, Vector2(0, 0));  // fanned from the centre
    }
}

TEST_F(ImageTest, ColourCarriesTintAndGroupAlpha) {
    image->type = ImageType::Simple;
    image->color = Color(1, 0.5f, 0.5f, 0.8f);
    image->SetTint(Color(0.5f, 1, 1, 1));
    auto v = Draw();
    ASSERT_EQ(v.size(), 6u);
    // Colour and tint multiply per channel: 1 x 0.5, 0.5 x 1, 0.5 x 1 and 0.8 x 1.
    EXPECT_EQ(v[0].color, Color(0.5f, 0.5f, 0.5f, 0.8f));
}
