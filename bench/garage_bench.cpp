// Opening the garage: the frame in which the window's view sets up its three strips (39 product
// buttons with their pictures, bars and values), the upgrade buttons and the unlock panels, laid
// out and filled for drawing; then the frames of the show animation after the garage button is
// pressed. Counters: set-up frame and the longest frame of the opening, in milliseconds (targets:
// the opening frame at most 8 ms, no frame over 16 ms). Run with --benchmark_repetitions for the
// median. The second case builds it in a window, where the frames after the set-up draw the 39
// product pictures from their templates, one a frame (counter: the longest of those frames; run
// under Xvfb: DISPLAY=:N).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/core_types.h"
#include "core/global_variables.h"
#include "finish/finish_types.h"
#include "garage/garage_types.h"
#include "garage/setting_shop_customize.h"
#include "garage/shop_customize_groups.h"
#include "garage/shop_customize_window.h"
#include "localization/localization_types.h"
#include "localization/system_localization.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/statics.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/render/ui_draw_list.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/templates.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "ui/game_ui_types.h"
#include "vehicle/vehicle_types.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Prepare() {
    static bool once = [] {
        Log::SetEcho(false);
        RegisterUiTypes();
        RegisterRenderTypes();
        RegisterGameUiTypes();
        RegisterLocalizationTypes();
        RegisterCoreTypes();
        RegisterFinishTypes();
        RegisterGarageTypes();
        // The product templates the pictures are drawn from.
        RegisterPhysicsTypes();
        RegisterVehicleTypes();
        Application::contentPath = MUDLINE_CONTENT_DIR;
        SceneBuilder::SetTemplateDirectory(std::string(MUDLINE_CONTENT_DIR) + "/templates");
        return true;
    }();
    (void)once;
}

void MeasureOpening(benchmark::State& state) {
    Prepare();
    double setUpMs = 0, longestMs = 0, longestPictureMs = 0;
    int picturesDrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Statics::ResetAll();
        SettingsStore::UseMemoryBackend();
        Screen::SetSize(540, 1170);
        auto world = std::make_unique<World>();
        GameObject* keep = GameObject::Create("Keep");
        keep->AddComponent<GlobalVariables>();
        keep->AddComponent<SettingShopCustomize>();
        GameObject::Create("SystemLocalization")->AddComponent<SystemLocalization>();
        GameObject* canvas = GameObject::Create("MenuCanvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
        GameObject* root = Templates::Instantiate("ui/GarageWindow", canvas->transform());
        UiDrawList list;
        state.ResumeTiming();

        // The frame that sets the garage up, with its layout and draw list.
        auto start = Clock::now();
        world->Frame(kFrame);
        UiSystem::Fill(list);
        const double setUp = Ms(Clock::now() - start);

        // The frames after it that draw the product pictures, one a frame (none headless).
        auto* view = root->GetComponentInChildren<ShopCustomizeGroups>(true);
        double longestPicture = 0;
        int pictureFrames = 0;
        while (view && view->PicturesPending() && pictureFrames < 100) {
            auto frameStart = Clock::now();
            world->Frame(kFrame);
            UiSystem::Fill(list);
            longestPicture = std::max(longestPicture, Ms(Clock::now() - frameStart));
            ++pictureFrames;
        }

        // The press of the garage button and the show animation's frames.
        double longest = 0;
        root->GetComponent<ShopCustomizeWindow>()->Opened();
        for (int i = 0; i < 20; ++i) {
            auto frameStart = Clock::now();
            world->Frame(kFrame);
            UiSystem::Fill(list);
            longest = std::max(longest, Ms(Clock::now() - frameStart));
        }
        benchmark::DoNotOptimize(list.vertices().data());
        setUpMs = setUp;
        longestMs = longest;
        longestPictureMs = longestPicture;
        picturesDrawn = pictureFrames;

        state.PauseTiming();
        world.reset();
        Statics::ResetAll();
        state.ResumeTiming();
    }
    state.counters["setup_frame_ms"] = setUpMs;
    state.counters["longest_open_frame_ms"] = longestMs;
    state.counters["longest_picture_frame_ms"] = longestPictureMs;
    state.counters["picture_frames"] = picturesDrawn;
}

void BM_GarageOpening(benchmark::State& state) { MeasureOpening(state); }
BENCHMARK(BM_GarageOpening)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GarageOpeningWithPictures(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb to draw the product pictures");
        return;
    }
    Log::SetEcho(false);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(540, 1170, false, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer renderer(*window);
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    MeasureOpening(state);
}
BENCHMARK(BM_GarageOpeningWithPictures)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
