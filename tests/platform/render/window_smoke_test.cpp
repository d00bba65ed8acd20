/*
 * Opens a real window, runs world frames through the renderer, saves the result as a PNG and
 * inspects the pixels of the reloaded file. The fixture registers input and renderer with the
 * world, so a call to Frame is what produces the picture. Tests build their scene first, run one
 * or more frames, then take the screenshot. Colours are checked at a few telling places, mostly
 * with margins, so that lighting may vary without failing the test.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

// Mesa's GL driver and D-Bus keep allocations until exit (and the driver is
// unloaded before the leak check runs): their leaks are not ours to report.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Row 0 is the bottom of the picture: the tests find the bottom-left square at small y and the sky
// near the greatest y. The coordinates are not range checked.
const uint8_t* PixelAt(const Texture& t, int x, int y) { return &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4]; }

// One window for the whole suite: SDL video starts once per process.
class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp at once and leaves window and renderer null. The test body
        // does not run, but TearDown still does.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under Xvfb for the windowed test";
        Log::SetEcho(false);
        std::string error;
        window = Window::Open(540, 1170, false, error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<Renderer>(*window);
        // The renderer joins the world only after it reports success, so a failed one is not asked
        // to draw a frame.
        ASSERT_TRUE(renderer->ok()) << renderer->error();
        world.AddSystem(&input);
        world.AddSystem(renderer.get());
    }
    void TearDown() override {
        // The world holds a plain pointer to the renderer, so it must let go before the renderer
        // is destroyed. The renderer was built on the window and therefore goes before it. The
        // null check covers a skipped or failed SetUp.
        if (renderer) world.RemoveSystem(renderer.get());
        renderer.reset();
        window.reset();
    }

    World world;
    InputSystem input;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(WindowSmokeTest, DrawsABoxAndTheInterfaceAndSavesAScreenshot) {
    EXPECT_EQ(Screen::width, window->drawableWidth());
    EXPECT_EQ(Screen::height, window->drawableHeight());
    EXPECT_GT(Screen::dpi, 0);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // The camera stands 6 units in front of the box, slightly above it, and looks at the box's
    // centre, which puts the box in the middle of the picture and leaves sky at the top.
    cameraObject->transform()->SetPosition({0, 1.5f, -6});
    cameraObject->transform()->LookAt({0, 0.5f, 0});
    cameraObject->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 0.5f, 0});
    box->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->mesh = MeshFactory::Box({2, 1, 1});
    mr->material->color = Color(0.9f, 0.2f, 0.1f);
    GameObject* ground = GameObject::Create("Ground");
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->mesh = MeshFactory::Plane({40, 40});
    groundRenderer->material->color = Color(0.35f, 0.25f, 0.15f);
    auto* spray = GameObject::Create("Spray")->AddComponent<ParticleSystem>();
    spray->transform()->SetPosition({1.5f, 1, 0});
    // With continuous emission off, the 40 particles emitted by hand are the whole count, so the
    // statistic can be compared exactly.
    spray->rateOverTime = 0;
    spray->Emit(40);

    world.Frame(1.0f / 60);
    // The interface is drawn over the scene: a green square at the bottom-left corner.
    const Vector2 corners[4] = {{0, 0}, {60, 0}, {60, 60}, {0, 60}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The quad is recorded between two frames and the next Frame draws it. With no texture given,
    // the square shows the plain vertex colour.
    UiDrawList::Current().AddQuad(nullptr, corners, uvs, Color::green);
    ASSERT_TRUE(window->PumpEvents());
    world.Frame(1.0f / 60);
    // Drawing a frame must also empty the list, otherwise the interface of earlier frames would
    // pile up.
    EXPECT_TRUE(UiDrawList::Current().commands().empty());
    EXPECT_GE(renderer->stats().drawCalls, 3);
    EXPECT_EQ(renderer->stats().particles, 40);

    std::string path = (std::filesystem::temp_directory_path() / "mudline_render_smoke.png").string();
    std::string error;
    // The screenshot is taken before Present, because the contents of the back buffer are not
    // guaranteed after a swap.
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    window->Present();
    auto shot = PngFile::Load(path, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), window->drawableWidth());
    EXPECT_EQ(shot->height(), window->drawableHeight());

    std::set<uint32_t> colours;
    // Samples every 97th pixel. At a width of 540 that is no divisor of a row, so the samples
    // drift across the columns and do not keep hitting the same few.
    for (size_t i = 0; i < shot->pixels().size(); i += 4 * 97)
        colours.insert(shot->pixels()[i] << 16 | shot->pixels()[i + 1] << 8 | shot->pixels()[i + 2]);
    EXPECT_GT(colours.size(), 3u) << "the screenshot is nearly one colour";

    // The point (20, 20) is well inside the 60-pixel square. Its values are compared exactly,
    // since the interface colour must arrive without lighting or tone changes.
    const uint8_t* ui = PixelAt(*shot, 20, 20);
    EXPECT_EQ(ui[0], 0);
    EXPECT_EQ(ui[1], 255);
    EXPECT_EQ(ui[2], 0);
    // The camera's own projection picks the pixel, so this also proves that WorldToScreenPoint and
    // the drawn picture agree on scale and on where y starts.
    Vector3 boxOnScreen = Camera::main()->WorldToScreenPoint({0, 0.5f, 0});
    const uint8_t* centre = PixelAt(*shot, static_cast<int>(boxOnScreen.x), static_cast<int>(boxOnScreen.y));
    EXPECT_GT(centre[0], centre[1] + 40) << "the box should be red where the camera says it is";
    const uint8_t* sky = PixelAt(*shot, shot->width() / 2, shot->height() - 5);
    EXPECT_GT(sky[2], sky[0]) << "the sky is blue";
    std::filesystem::remove(path);
}

TEST_F(WindowSmokeTest, PixelationMakesBlocks) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -3});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->pixelation = true;
    // The size must match the 8 used in the comparison loops below.
    camera->pixelSize = 8;
    auto* mr = GameObject::Create("Ball")->AddComponent<MeshRenderer>();
    mr->mesh = MeshFactory::Sphere(1, 24, 12);
    world.Frame(1.0f / 60);
    std::string path = (std::filesystem::temp_directory_path() / "mudline_render_pixels.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, error)) << error;
    auto shot = PngFile::Load(path, error);
    ASSERT_TRUE(shot) << error;
    // Every pixel of an 8x8 block matches the block's first pixel.
    int mismatches = 0;
    // Only whole blocks are compared: a height of 1170 holds 146 of them and leaves 2 rows over.
    // Three bytes per pixel are compared, so alpha plays no part.
    for (int by = 0; by + 8 <= shot->height(); by += 8)
        for (int bx = 0; bx + 8 <= shot->width(); bx += 8)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (std::memcmp(PixelAt(*shot, bx + x, by + y), PixelAt(*shot, bx, by), 3) != 0) ++mismatches;
    EXPECT_EQ(mismatches, 0);
    std::filesystem::remove(path);
}

}  // namespace
