// The interface's share of a race frame: layout and draw-list fill of a full race screen
// (60 widgets, 20 of them texts) at the default window size, and one pointer step through it.
#include <benchmark/benchmark.h>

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

}  // namespace
