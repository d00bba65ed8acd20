/*
 * Draws pictures of templates in a real window and judges them by their pixels, so it needs a
 * display and is skipped without one. Car assembles a product under a sleeping holder,
 * PictureRenderer draws it into a texture, and Measure reduces the texture to coverage, centre and
 * box, which the tests hold against loose limits. The last test draws a picture between two frames
 * and compares screenshots. Types are registered and the template directory is set before anything
 * is instantiated, and the Renderer is taken out of the world and destroyed before its window.
 */
#include "platform/render/picture_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/log.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/services/services_types.h"
#include "platform/ui/image.h"
#include "platform/ui/sprites.h"
#include "platform/ui/ui_types.h"

// Mesa's GL driver and D-Bus keep allocations until exit (and the driver is
// unloaded before the leak check runs): their leaks are not ours to report.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Pixels are four bytes each, row after row, so in a picture 256 wide (2, 1) starts at byte (256 +
// 2) * 4 = 1032. The cast does the sum in size_t. Nothing checks the range, so x and y must lie
// inside the texture.
const uint8_t* PixelAt(const Texture& t, int x, int y) { return &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4]; }

// What a picture holds beside its background: share of pixels, their centroid and box (0..1).
struct Coverage {
    double share = 0;
    double centreX = 0, centreY = 0;
    // The box starts inside out, so the first covered pixel sets both ends; with none covered it
    // stays that way and the centre stays 0.
    double minX = 1, maxX = 0, minY = 1, maxY = 0;
    int greenish = 0, covered = 0;
};

Coverage Measure(const Texture& t, const uint8_t background[4], bool clear) {
    Coverage c;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const uint8_t* p = PixelAt(t, x, y);
            // Over a clear background any alpha counts, faint edges included, and the background
            // argument is not read. Otherwise one differing colour channel is enough, so the
            // background must be exact to the byte.
            bool object = clear ? p[3] > 0 : (p[0] != background[0] || p[1] != background[1] || p[2] != background[2]);
            if (!object) continue;
            ++c.covered;
            if (p[1] > p[2] + 10) ++c.greenish;
            // Half a pixel is added to measure at pixel centres, so a fully covered picture is
            // centred on 0.5.
            double fx = (x + 0.5) / t.width(), fy = (y + 0.5) / t.height();
            c.centreX += fx;
            c.centreY += fy;
            c.minX = std::min(c.minX, fx);
            c.maxX = std::max(c.maxX, fx);
            c.minY = std::min(c.minY, fy);
            c.maxY = std::max(c.maxY, fy);
        }
    if (c.covered) {
        c.centreX /= c.covered;
        c.centreY /= c.covered;
    }
    c.share = static_cast<double>(c.covered) / (static_cast<double>(t.width()) * t.height());
    return c;
}

// One window for the suite's pictures; the shipped templates with every type the game holds.
class PictureWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterRenderTypes();
        RegisterUiTypes();
        RegisterAudioTypes();
        RegisterServicesTypes();
        RegisterGameTypes();
    }
    void SetUp() override {
        // The skip ends SetUp, and TearDown still runs afterwards, with window and renderer null.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb for the windowed test";
        Log::SetEcho(false);
        Log::Clear();
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        std::string error;
        window = Window::Open(320, 480, false, error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<Renderer>(*window);
        ASSERT_TRUE(renderer->ok()) << renderer->error();
        // The world is handed a raw pointer while the fixture keeps ownership, so TearDown has to
        // take the system out before it frees it.
        world.AddSystem(renderer.get());
        // Products are built asleep, under a holder that never wakes them.
        holder = GameObject::Create("Pictures");
        holder->SetActive(false);
    }
    void TearDown() override {
        if (renderer) world.RemoveSystem(renderer.get());
        renderer.reset();
        window.reset();
        Statics::ResetAll();
    }

    // A body on its four wheels, placed as the vehicle fits them.
    GameObject* Car(const std::string& body, const std::string& wheel) {
        GameObject* product = GameObject::Create("Car", holder->transform());
        GameObject* b = Templates::Instantiate("cars/" + body, product->transform());
        // ASSERT needs a void function, so a missing template is recorded here and the null
        // guarded; the product then lacks that part.
        EXPECT_TRUE(b) << body;
        if (b) b->transform()->SetLocalPosition({0, -2.25f, 0});
        for (Vector3 mount : {Vector3(-1.65f, -0.85f, 1.8f), Vector3(1.65f, -0.85f, 1.8f), Vector3(-1.65f, -0.85f, -1.8f),
                              Vector3(1.65f, -0.85f, -1.8f)}) {
            GameObject* w = Templates::Instantiate("wheels/" + wheel, product->transform());
            EXPECT_TRUE(w) << wheel;
            if (w) w->transform()->SetLocalPosition(mount);
        }
        return product;
    }

    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    GameObject* holder = nullptr;
};

TEST_F(PictureWindowTest, TheJeepIsDrawnInTheMiddleOverTheBackgroundColour) {
    GameObject* jeep = Car("Body_Jeep", "Wheel1");
    PictureOptions options;
    options.width = 256;
    options.height = 192;
    options.background = Color::FromBytes(40, 60, 200);
    std::shared_ptr<Texture> picture = PictureRenderer::Render(*jeep, options);
    ASSERT_TRUE(picture) << (Log::Peek().empty() ? "" : Log::Peek().back().text);
    EXPECT_EQ(Log::ErrorCount(), 0);
    ASSERT_EQ(picture->width(), 256);
    ASSERT_EQ(picture->height(), 192);
    std::string error;
    ASSERT_TRUE(PngFile::Save((std::filesystem::temp_directory_path() / "mudline_picture_jeep.png").string(), picture->width(),
                              picture->height(), picture->pixels(), error))
        << error;

    const uint8_t background[4] = {40, 60, 200, 255};
    // The corners and a point near the middle of an edge lie in the margin, which is 0.06 * 192 =
    // 11 rows high, so nothing of the car may touch them.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{255, 0}, std::pair{0, 191}, std::pair{255, 191}, std::pair{128, 2}}) {
        const uint8_t* p = PixelAt(*picture, x, y);
        EXPECT_EQ(std::vector<int>(p, p + 4), std::vector<int>(background, background + 4)) << "at " << x << ", " << y;
    }
    Coverage c = Measure(*picture, background, false);
    EXPECT_GT(c.share, 0.2) << "the car is too small or missing";
    EXPECT_LT(c.share, 0.8) << "the car covers the picture";
    EXPECT_NEAR(c.centreX, 0.5, 0.08);
    EXPECT_NEAR(c.centreY, 0.5, 0.08);
    // Fitted to the tighter side, less the margin (0.06 of each side), and no further.
    EXPECT_NEAR(std::max(c.maxX - c.minX, c.maxY - c.minY), 1 - 2 * options.margin, 0.03);
    EXPECT_GE(c.minX, options.margin - 0.02);
    EXPECT_GE(c.minY, options.margin - 0.02);
    // The Jeep's olive paint, lit, is most of what is drawn.
    EXPECT_GT(c.greenish, c.covered / 3);

    auto* image = GameObject::Create("Picture")->AddComponent<Image>();
    image->SetTexture(picture);
    ASSERT_TRUE(image->activeSprite());
    // The sprite must hold this very texture: the pointers are compared, not the pixels.
    EXPECT_EQ(image->activeSprite()->texture, picture);
}

TEST_F(PictureWindowTest, AClearBackgroundLeavesAlphaOnlyWhereTheProductIs) {
    struct Case {
        const char* what;
        bool wheelOnly;
        const char* body;
        const char* wheel;
    };
    const Case cases[] = {
        {"the Jeep on Wheel1", false, "Body_Jeep", "Wheel1"},
        {"the mega truck on Wheel5", false, "Body_MegaTruck", "Wheel5"},
        {"Wheel3 alone", true, "", "Wheel3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* product = k.wheelOnly ? Templates::Instantiate(std::string("wheels/") + k.wheel, holder->transform()) : Car(k.body, k.wheel);
        ASSERT_TRUE(product);
        std::shared_ptr<Texture> picture = PictureRenderer::Render(*product, {});
        ASSERT_TRUE(picture);
        const uint8_t none[4] = {0, 0, 0, 0};
        for (auto [x, y] : {std::pair{0, 0}, std::pair{255, 255}, std::pair{0, 255}, std::pair{255, 0}})
            EXPECT_EQ(PixelAt(*picture, x, y)[3], 0) << "at " << x << ", " << y;
        Coverage c = Measure(*picture, none, true);
        EXPECT_GT(c.share, 0.15);
        EXPECT_LT(c.share, 0.85);
        EXPECT_NEAR(c.centreX, 0.5, 0.08);
        EXPECT_NEAR(c.centreY, 0.5, 0.08);
        // Edges are straight alpha, as the interface blends them: a half-covered pixel keeps the
        // brightness of the surface beside it rather than half of it.
        std::vector<double> ratios;
        // The outermost pixels are left out so that the neighbours read below stay inside the
        // picture.
        for (int y = 1; y + 1 < picture->height(); ++y)
            for (int x = 1; x + 1 < picture->width(); ++x) {
                const uint8_t* p = PixelAt(*picture, x, y);
                // Keeps pixels about a quarter to three quarters covered; the rest are too near to
                // empty or solid to tell the two kinds of alpha apart.
                if (p[3] < 64 || p[3] > 192) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const uint8_t* n = PixelAt(*picture, x + dx, y + dy);
                    int inner = n[0] + n[1] + n[2];
                    // The neighbour has to be solid, and bright enough that rounding doesn't sway
                    // the ratio.
                    if (n[3] != 255 || inner < 60) continue;
                    // Beside a surface summing to 300, a half-covered pixel in straight alpha also
                    // sums to about 300, a ratio of 1; multiplied by its alpha it would sum to
                    // 150, a ratio of 0.5.
                    ratios.push_back(static_cast<double>(p[0] + p[1] + p[2]) / inner);
                    break;
                }
            }
        ASSERT_GT(ratios.size(), 10u) << "multisampled edges";
        // The median is taken because some edges lie between differently lit surfaces and give odd
        // ratios. The partial sort puts it in place, and the check above means the list isn't
        // empty.
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        EXPECT_GT(ratios[ratios.size() / 2], 0.8);
        GameObject::DestroyImmediate(product);
    }
    EXPECT_EQ(Log::ErrorCount(), 0) << (Log::Peek().empty() ? "" : Log::Peek().back().text);
}

TEST_F(PictureWindowTest, APictureBetweenFramesLeavesTheFrameAsItWas) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 1.5f, -6});
    cameraObject->transform()->LookAt({0, 0.5f, 0});
    cameraObject->AddComponent<Camera>();
    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->mesh = MeshFactory::Box({2, 1, 1});
    box->material->color = Color(0.9f, 0.2f, 0.1f);
    std::string dir = std::filesystem::temp_directory_path().string(), error;
    // Clouds drift from frame to frame; without them the sky stands still and any change is the picture's.
    RenderSettings::cloudCover = 0;

    world.Frame(1.0f / 60);
    int drawCalls = renderer->stats().drawCalls;
    ASSERT_TRUE(renderer->SaveScreenshot(dir + "/mudline_picture_before.png", error)) << error;
    // The holder is asleep, so the jeep takes no part in the second frame and the two screenshots
    // may be compared.
    GameObject* jeep = Car("Body_Jeep", "Wheel2");
    PictureOptions small;
    // A size unlike the window's 320 x 480, so a viewport left behind by the picture would show in
    // the next frame.
    small.width = 48;
    small.height = 40;
    ASSERT_TRUE(PictureRenderer::Render(*jeep, small));
    // This has to come before the next frame, which counts its draw calls afresh.
    EXPECT_EQ(renderer->stats().drawCalls, drawCalls) << "the frame's counts are the frame's";
    world.Frame(1.0f / 60);
    ASSERT_TRUE(renderer->SaveScreenshot(dir + "/mudline_picture_after.png", error)) << error;
    auto before = PngFile::Load(dir + "/mudline_picture_before.png", error);
    auto after = PngFile::Load(dir + "/mudline_picture_after.png", error);
    ASSERT_TRUE(before && after) << error;
    // Byte for byte: camera, box and sky don't change between the two frames.
    EXPECT_EQ(before->pixels(), after->pixels());
    std::filesystem::remove(dir + "/mudline_picture_before.png");
    std::filesystem::remove(dir + "/mudline_picture_after.png");
}

}  // namespace
