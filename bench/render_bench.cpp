/*
 * Builds small worlds in code and times how long they take to draw, as whole window frames or as
 * pictures of a single car. AddBox is the shared building step: both car builders use it, and the
 * frame benchmark also scatters scenery with it. Each frame moves the cars and camera, refills the
 * current interface list, runs the world and presents; the picture benchmark hands one car to
 * PictureRenderer and presents nothing. The two that need a display open a Window, then a Renderer
 * on it, and report their own clock readings through SetIterationTime.
 */
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/picture_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

// A race-like frame at 540 x 1170: a 300 m track, two vehicles, 200 scenery
// boxes, 40 particles and an interface of 60 quads and 20 short texts, drawn and
// presented. Reports the median frame time ("median_ms"; the target is 8 ms on
// Mesa's software renderer). Set MUDLINE_BENCH_SCREENSHOT=FILE to keep a frame.
// Also a product picture: a car of 22 parts, its meshes new to the GPU each time
// as every product of a shop is, drawn into a 256 x 256 texture and read back
// ("median_ms"; "first_ms" also makes the frame buffer), and the same call headless,
// where it only looks the car over.

namespace {

// Builds a new box mesh on each call, so boxes of equal size still count as separate meshes. The
// position is local to the parent; a null parent, as the scenery passes, leaves the box at the
// root.
MeshRenderer* AddBox(const char* name, Transform* parent, Vector3 position, Vector3 size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Box(size);
    r->material->color = color;
    return r;
}

// The returned root carries the body, cabin and wheels as children, so moving it moves the whole
// car. The wheel mesh comes from the caller and is shared by all eight wheels of the two cars,
// unlike the boxes.
GameObject* AddVehicle(const char* name, Vector3 position, Color paint, const std::shared_ptr<Mesh>& wheel) {
    GameObject* car = GameObject::Create(name);
    car->transform()->SetPosition(position);
    AddBox("Body", car->transform(), {0, 0.6f, 0}, {3.6f, 0.7f, 1.8f}, paint);
    AddBox("Cabin", car->transform(), {-0.3f, 1.25f, 0}, {1.8f, 0.6f, 1.6f}, Color(0.2f, 0.25f, 0.3f));
    for (Vector3 p : {Vector3(1.2f, 0.3f, 0.95f), Vector3(1.2f, 0.3f, -0.95f), Vector3(-1.2f, 0.3f, 0.95f), Vector3(-1.2f, 0.3f, -0.95f)}) {
        GameObject* w = GameObject::Create("Wheel", car->transform());
        w->transform()->SetLocalPosition(p);
        auto* r = w->AddComponent<MeshRenderer>();
        r->mesh = wheel;
        r->material->color = Color(0.1f, 0.1f, 0.1f);
    }
    return car;
}

// Adds to the current draw list, so it is called again before each frame that should show the
// interface.
void FillInterface(const Texture& icon, const Texture& atlas) {
    UiDrawList& list = UiDrawList::Current();
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 60; ++i) {
        // Six columns by ten rows. The last quad, i = 59, is in column 5 and row 9: it starts at
        // 445, 1005 and ends at 515, 1075, inside the 540 x 1170 window.
        float x = 20.0f + (i % 6) * 85, y = 60.0f + (i / 6) * 105;
        const Vector2 c[4] = {{x, y}, {x + 70, y}, {x + 70, y + 70}, {x, y + 70}};
        // Odd quads use the icon and even ones have no texture, so the texture changes from each
        // quad to the next.
        list.AddQuad(i % 2 ? &icon : nullptr, c, uv, Color(1, 1, 1, 0.8f));
    }
    // Applies to the glyph quads only. It is a state of the list, so it is switched off again
    // after the loop, or later quads would be added under it too.
    list.SetAlphaIsCoverage(true);
    for (int t = 0; t < 20; ++t) {
        for (int g = 0; g < 8; ++g) {
            float x = 30.0f + (t % 2) * 260 + g * 22, y = 40.0f + (t / 2) * 110;
            const Vector2 c[4] = {{x, y}, {x + 20, y}, {x + 20, y + 28}, {x, y + 28}};
            // Each glyph takes an eighth of the atlas width from the top row of cells: g = 3
            // covers u 0.375 to 0.5.
            float u = (g % 8) / 8.0f;
            const Vector2 guv[4] = {{u, 0}, {u + 0.125f, 0}, {u + 0.125f, 0.125f}, {u, 0.125f}};
            list.AddQuad(&atlas, c, guv, Color::white);
        }
    }
    list.SetAlphaIsCoverage(false);
}

void BM_RaceFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb (Xvfb :9 & DISPLAY=:9) to measure frames");
        return;
    }
    Log::SetEcho(false);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(540, 1170, false, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Declared after the window and before the renderer, so on return the renderer is destroyed
    // first, then the world, then the window.
    World world;
    Renderer renderer(*window);
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    world.AddSystem(&renderer);

    // These are static settings, not part of the local World. The picture benchmarks are
    // registered ahead of this one, so by default they run before the fog is turned on.
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.7f, 0.75f, 0.8f);
    RenderSettings::fogStartDistance = 30;
    RenderSettings::fogEndDistance = 120;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();

    std::vector<Vector2> profile;
    // 121 points 2.5 apart cover x from 0 to 300. The two sines add up to at most 2.1 either way,
    // so the profile stays above the ground plane at -3.
    for (int i = 0; i <= 120; ++i) {
        float x = i * 2.5f;
        profile.push_back({x, 1.5f * std::sin(x * 0.05f) + 0.6f * std::sin(x * 0.17f)});
    }
    auto* track = GameObject::Create("Track")->AddComponent<MeshRenderer>();
    track->mesh = MeshFactory::Strip(profile, 6, true, -3);
    track->material->color = Color(0.45f, 0.33f, 0.2f);
    auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->transform()->SetPosition({150, -3, 0});
    ground->mesh = MeshFactory::Plane({400, 200});
    ground->material->color = Color(0.3f, 0.45f, 0.2f);

    // Remainders scatter the boxes without a random generator, so each run draws the same scene.
    // For i = 9, x is 333 - 300 = 33 and z is 5 + 17 = 22; even boxes go to the negative side. The
    // z distance of at least 5 keeps their centres off the cars' lanes at 1.5 either side.
    for (int i = 0; i < 200; ++i) {
        float x = std::fmod(i * 37.0f, 300.0f);
        float z = (i % 2 ? 1 : -1) * (5.0f + std::fmod(i * 13.0f, 25.0f));
        float s = 0.8f + std::fmod(i * 0.37f, 2.5f);
        AddBox("Scenery", nullptr, {x, s * 0.5f - 1, z}, {s, s * (1 + (i % 3)), s}, Color(0.3f + (i % 5) * 0.1f, 0.5f, 0.25f));
    }
    auto wheel = MeshFactory::Cylinder(0.45f, 0.35f, 16, MeshFactory::Axis::Z);
    GameObject* player = AddVehicle("Player", {20, 1.5f, -1.5f}, Color(0.85f, 0.2f, 0.1f), wheel);
    GameObject* rival = AddVehicle("Rival", {24, 1.5f, 1.5f}, Color(0.1f, 0.35f, 0.85f), wheel);

    auto* spray = GameObject::Create("Spray", player->transform())->AddComponent<ParticleSystem>();
    // No steady emission and a very long lifetime: the 40 particles emitted once stay alive
    // throughout, so the particle load is the same in the first frame and the last.
    spray->rateOverTime = 0;
    spray->startLifetime = 1e6f;
    spray->startSpeed = 0.5f;
    spray->shapeAngle = 60;
    spray->Emit(40);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50;

    Texture icon(64, 64);
    Texture atlas(256, 256);
    // Blocks of 4 x 4 pixels in diagonal bands, one band in three fully transparent, so the glyph
    // quads have both covered and empty pixels.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) atlas.SetPixel(x, y, 255, 255, 255, ((x / 4 + y / 4) % 3) ? 255 : 0);

    std::vector<double> frames;
    float t = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        t += 1.0f / 60;
        // Twelve units a second from x = 20: the 300 registered frames are five seconds and end
        // near x = 80. A longer run wraps before 270, still over the track.
        float x = 20 + std::fmod(t * 12, 250.0f);
        player->transform()->SetPosition({x, 1.5f, -1.5f});
        rival->transform()->SetPosition({x + 4, 1.5f, 1.5f});
        cameraObject->transform()->SetPosition({x + 2, 6, -16});
        cameraObject->transform()->LookAt({x + 4, 1, 0});
        FillInterface(icon, atlas);
        world.Frame(1.0f / 60);
        window->Present();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Moving the objects and filling the interface count as part of the frame, along with
        // drawing and presenting.
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    if (const char* shot = std::getenv("MUDLINE_BENCH_SCREENSHOT")) {
        // The kept picture is an extra frame drawn after the timed loop, so saving it does not
        // touch the median. The interface has to be filled again for it.
        FillInterface(icon, atlas);
        world.Frame(1.0f / 60);
        if (!renderer.SaveScreenshot(shot, error)) state.SkipWithError(error.c_str());
    }
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        state.counters["median_ms"] = frames[frames.size() / 2] * 1000;
    }
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    // The world outlives the renderer, so it must let go of its pointer before the renderer is
    // destroyed.
    world.RemoveSystem(&renderer);
}

// A car as the shipped bodies are built: a body, a cab and a dozen small parts, four wheels.
GameObject* AddProduct() {
    GameObject* car = GameObject::Create("Product");
    AddBox("Body", car->transform(), {0, 1.9f, 0}, {2.9f, 0.9f, 5.2f}, Color(0.44f, 0.49f, 0.29f));
    AddBox("Cab", car->transform(), {0, 2.7f, -0.8f}, {2.5f, 0.8f, 2}, Color(0.3f, 0.3f, 0.3f));
    for (int i = 0; i < 14; ++i)
        AddBox("Part", car->transform(), {-1.2f + (i % 4) * 0.8f, 2.4f + (i / 4) * 0.1f, 2.6f - (i % 5) * 0.3f}, {0.3f, 0.2f, 0.1f},
               Color(0.1f * (i % 7), 0.5f, 0.4f));
    // Each wheel gets its own cylinder here, where AddVehicle shares one, so no part can reuse
    // another's mesh. This car is long in Z, so its wheels turn about X.
    for (Vector3 p : {Vector3(-1.65f, 1, 1.8f), Vector3(1.65f, 1, 1.8f), Vector3(-1.65f, 1, -1.8f), Vector3(1.65f, 1, -1.8f)}) {
        GameObject* w = GameObject::Create("Wheel", car->transform());
        w->transform()->SetLocalPosition(p);
        auto* r = w->AddComponent<MeshRenderer>();
        r->mesh = MeshFactory::Cylinder(0.9f, 0.6f, 12, MeshFactory::Axis::X);
        r->material->color = Color(0.15f, 0.15f, 0.15f);
    }
    return car;
}

void BM_ProductPicture(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb (Xvfb :9 & DISPLAY=:9) to measure pictures");
        return;
    }
    Log::SetEcho(false);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(64, 64, false, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    Renderer renderer(*window);
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    PictureOptions options;
    // The two registered arguments: {256, 4} asks for a 256 x 256 picture with 4 samples, {256, 0}
    // for the same size with 0.
    options.width = options.height = static_cast<int>(state.range(0));
    options.samples = static_cast<int>(state.range(1));
    std::vector<double> pictures;
    for (auto _ : state) {
        state.PauseTiming();
        // A new car for each picture, built before the clock is read so that making the meshes on
        // the CPU is not measured.
        GameObject* car = AddProduct();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        std::shared_ptr<Texture> picture = PictureRenderer::Render(*car, options);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!picture) state.SkipWithError("no picture");
        state.SetIterationTime(seconds);
        pictures.push_back(seconds);
        state.PauseTiming();
        // Removed outside the measured span; otherwise the cars would pile up in the world from
        // one iteration to the next.
        GameObject::DestroyImmediate(car);
        state.ResumeTiming();
    }
    if (!pictures.empty()) {
        // The first also makes the frame buffer that the others reuse.
        state.counters["first_ms"] = pictures.front() * 1000;
        // Sorting loses the order of the run, so the first picture's time has to be read before
        // this.
        std::sort(pictures.begin(), pictures.end());
        state.counters["median_ms"] = pictures[pictures.size() / 2] * 1000;
    }
}

// Opens no window or renderer and uses the default options. One car serves all iterations, and
// DoNotOptimize keeps the unused result from being optimised away.
void BM_ProductPictureHeadless(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    GameObject* car = AddProduct();
    for (auto _ : state) benchmark::DoNotOptimize(PictureRenderer::Render(*car));
    GameObject::DestroyImmediate(car);
}

}  // namespace

// Picture size, multisampling.
BENCHMARK(BM_ProductPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Args({256, 4})->Args({256, 0})->Args({128, 4})->Iterations(60);
// No manual time and no fixed count: the library times the loop itself and chooses the number of
// iterations.
BENCHMARK(BM_ProductPictureHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
