/*
 * Runs the game in a real window for ten frames, saves a screenshot and checks that text in two
 * scripts was really drawn. Commands and answers pass to the game process as JSON, while the
 * picture comes back through the PNG file on disk. Since exact pixels are not compared, the test
 * counts distinct colours: a flat area has one, drawn glyphs bring several.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "driver_process.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"

using nlohmann::json;

namespace {

// Distinct colours in a window-pixel rectangle (origin top left) of a bottom-up image.
size_t ColoursIn(const Texture& image, int x0, int y0, int w, int h) {
    std::set<uint32_t> colours;
    const auto& px = image.pixels();
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            // Window rows count down from the top and stored rows up from the bottom, so in an
            // image 1170 high window row 0 is stored row 1169.
            int row = image.height() - 1 - y;
            // A label rectangle may reach past the window; those pixels are skipped, which keeps
            // the index below inside the buffer.
            if (x < 0 || row < 0 || x >= image.width() || row >= image.height()) continue;
            const uint8_t* p = &px[(static_cast<size_t>(row) * image.width() + x) * 4];
            // Alpha is left out, so pixels that differ only in alpha count as one colour.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    return colours.size();
}

TEST(WindowSmoke, DrawsTheTestSceneWithChineseAndThaiGlyphs) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts Xvfb)";
    std::string dir = MakeTempDir();
    DriverProcess game(dir, {"--scene", "SmokeTest", "--language", "zh-CN"}, /*headless=*/false);
    json step = game.Send({{"cmd", "step"}, {"frames", 10}});
    ASSERT_TRUE(step["ok"]) << step.dump() << game.StderrText();
    // The label's rectangle has to be asked for while the game still runs; it is used after
    // Finish.
    json label = game.Send({{"cmd", "object"}, {"path", "Interface/Banner/Label"}});
    ASSERT_TRUE(label["ok"]) << label.dump();
    ASSERT_TRUE(label.contains("rect")) << label.dump();
    EXPECT_NE(label["text"].get<std::string>().find("ทาง"), std::string::npos);

    std::string file = dir + "/smoke.png";
    json shot = game.Send({{"cmd", "screenshot"}, {"file", file}});
    ASSERT_TRUE(shot["ok"]) << shot.dump();
    EXPECT_EQ(game.Finish(), 0) << game.StderrText();

    std::string error;
    auto image = PngFile::Load(file, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), 540);
    EXPECT_EQ(image->height(), 1170);
    EXPECT_GT(ColoursIn(*image, 0, 0, image->width(), image->height()), 20u) << "the frame is nearly one colour";

    // The label's two halves: Chinese on the left of the first line, Thai on the right.
    const auto& r = label["rect"];
    int x = r[0].get<int>(), y = r[1].get<int>(), w = r[2].get<int>(), h = r[3].get<int>();
    EXPECT_GT(ColoursIn(*image, x, y, w / 2, h / 2), 4u) << "no Chinese glyphs drawn";
    EXPECT_GT(ColoursIn(*image, x + w / 2, y, w / 2, h / 2), 4u) << "no Thai glyphs drawn";
}

}  // namespace
