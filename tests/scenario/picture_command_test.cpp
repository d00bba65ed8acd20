/*
 * Sends the driver's picture command to a real game process and checks both the JSON answer and
 * the PNG it writes. The first test needs a display: it draws three products in turn, then sends
 * bad requests to the same process, so a refusal that broke the game would show in the closing
 * step and exit code. The second runs headless and expects an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "driver_process.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"

using nlohmann::json;

namespace {

// The shipped bodies and wheels as their product buttons will show them, through the real binary.
TEST(PictureCommand, DrawsShippedProductsInTheWindowAndRefusesWhatItCannotDraw) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts Xvfb)";
    std::string dir = MakeTempDir();
    DriverProcess game(dir, {"--scene", "SmokeTest"}, /*headless=*/false);
    ASSERT_TRUE(game.Send({{"cmd", "step"}, {"frames", 2}})["ok"]) << game.StderrText();

    struct Case {
        const char* product;
        int width, height;
    };
    const Case cases[] = {{"cars/Body_Jeep", 256, 256}, {"cars/Body_Lambo", 200, 120}, {"wheels/Wheel4", 96, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // Each round writes the same file; as the three widths differ, a picture left from the
        // round before would fail the width check.
        std::string file = dir + "/picture.png";
        json answer = game.Send({{"cmd", "picture"}, {"template", c.product}, {"width", c.width}, {"height", c.height}, {"file", file}});
        ASSERT_TRUE(answer["ok"]) << answer.dump() << game.StderrText();
        EXPECT_EQ(answer["width"], c.width);
        EXPECT_EQ(answer["height"], c.height);
        // Bounds on both sides catch an empty picture (0) as well as one filled edge to edge (1).
        EXPECT_GT(answer["covered"].get<double>(), 0.15);
        EXPECT_LT(answer["covered"].get<double>(), 0.85);
        std::string error;
        auto image = PngFile::Load(file, error);
        // Fatal, since the lines below dereference the image.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width(), c.width);
        EXPECT_EQ(image->pixels()[3], 0) << "the corner is clear";
    }
    // The products were built asleep and are gone again: nothing of them stays in the scene.
    EXPECT_EQ(game.Send({{"cmd", "object"}, {"path", "DriverPicture"}})["ok"], false);

    for (json bad : {json{{"cmd", "picture"}, {"template", "cars/NoSuchBody"}}, json{{"cmd", "picture"}, {"template", "../scenes/SmokeTest"}},
                     json{{"cmd", "picture"}, {"template", "cars/Body_Jeep"}, {"width", 0}}, json{{"cmd", "picture"}}}) {
        json answer = game.Send(bad);
        EXPECT_EQ(answer["ok"], false) << bad.dump();
        EXPECT_TRUE(answer.contains("error")) << answer.dump();
    }
    EXPECT_TRUE(game.Send({{"cmd", "step"}, {"frames", 1}})["ok"]) << "the game goes on";
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

TEST(PictureCommand, HeadlessSaysItNeedsAWindow) {
    DriverProcess game(MakeTempDir(), {"--scene", "SmokeTest"});
    // The same template draws in the windowed test, so the refusal here comes from the missing
    // window and not from the product.
    json answer = game.Send({{"cmd", "picture"}, {"template", "cars/Body_Jeep"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("need a window"), std::string::npos) << answer.dump();
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();
}

}  // namespace
