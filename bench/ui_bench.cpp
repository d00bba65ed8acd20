// The interface's share of a race frame: layout and draw-list fill of a full race screen
// (60 widgets, 20 of them texts) at the default window size, and one pointer step through it; and
// the interface's work in a frame of the real main menu standing still in the window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "../tests/scenario/driver_process.h"

#include "platform/engine/log.h"
#include "platform/engine/screen.h"
#include "platform/engine/world.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

void BuildRaceScreen() {
    Screen::SetSize(540, 1170);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create("W" + std::to_string(i), root->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = {static_cast<float>((i % 6) * 180 - 450), static_cast<float>((i / 6) * 240 - 1100)};
        rt->sizeDelta = {160, 200};
        if (i % 3 == 0) {
            go->AddComponent<Text>()->text = "<size=50%>Level</size>\n" + std::to_string(i * 37) + " <sprite=0>";
        } else {
            Image* image = go->AddComponent<Image>();
            image->sprite = i % 2 ? "RoundedRect" : "Circle";
            image->type = i % 2 ? ImageType::Sliced : ImageType::Filled;
            image->SetFillAmount(0.6f);
            go->AddComponent<Button>();
        }
    }
}

void BM_UiFillRaceScreen(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    BuildRaceScreen();
    UiDrawList list;
    for (auto _ : state) {
        UiSystem::Fill(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_UiFillRaceScreen);

void BM_UiPointerStep(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    BuildRaceScreen();
    EventSystem events;
    bool pressed = false;
    for (auto _ : state) {
        events.ProcessPointer({{270, 585}, pressed = !pressed});
        benchmark::DoNotOptimize(pressed);
    }
}
BENCHMARK(BM_UiPointerStep);

// The game's own main menu in a window (the display in $DISPLAY: Xvfb and llvmpipe will do), left
// alone once it has faded in: each iteration profiles 300 frames and times the median frame's
// interface work, its layout and draw list plus the pointer's pass through it.
void BM_MainMenuIdleFrameInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under Xvfb with DISPLAY set");
        return;
    }
    std::string dir = MakeTempDir();
    DriverProcess game(dir, {"--remote-config", "on"}, false);
    if (!game.WaitFor("MenuCanvas/SafeArea/MainMenu", "CanvasGroup", "alpha", 1, 30)) {
        state.SkipWithError("the main menu never showed");
        return;
    }
    game.Send({{"cmd", "step"}, {"frames", 120}});
    double layoutUs = 0, eventsUs = 0;
    for (auto _ : state) {
        game.Send({{"cmd", "profile"}, {"start", true}});
        game.Send({{"cmd", "step"}, {"frames", 300}});
        nlohmann::json profile = game.Send({{"cmd", "profile"}, {"stop", true}});
        layoutUs = eventsUs = -1;
        for (const nlohmann::json& section : profile.value("sections", nlohmann::json::array())) {
            if (section["name"] == "interface layout") layoutUs = section["median_us"].get<double>();
            if (section["name"] == "interface events") eventsUs = section["median_us"].get<double>();
        }
        if (layoutUs < 0 || eventsUs < 0) {
            state.SkipWithError("the profile has no interface sections");
            break;
        }
        state.SetIterationTime((layoutUs + eventsUs) * 1e-6);
    }
    state.counters["layout_us"] = layoutUs;
    state.counters["events_us"] = eventsUs;
    game.Finish();
}
BENCHMARK(BM_MainMenuIdleFrameInWindow)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
