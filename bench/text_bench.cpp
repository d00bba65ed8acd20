#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/log.h"

// About 200 glyphs with every tag the game's texts use: sizes, a raised suffix, bold, coins, breaks.
static std::string RichText200(int variant) {
    std::string n = std::to_string(variant);
    return "<size=100%>1<size=75%><size=10%> <size=75%><voffset=0.35em>st</voffset></size> place " + n +
           "\\n<b>Reward:</b> <sprite=0> " + n + "250 coins and <sprite=1> 3 gems for the race" +
           "\n<size=50%>Collect your prize before the timer runs out, then upgrade the engine " + n +
           "</size>\nTap to continue. Mud, snow and ice ahead: drive carefully and <b>win the cup</b>!" +
           "\n<size=85%>Daily bonus in 12 hours: <sprite=2> 5x</size>";
}

static TextStyle BenchStyle() {
    TextStyle style;
    style.fontSize = 36;
    style.width = 900;
    style.height = 400;
    style.alignment = TextAlignment::MiddleCenter;
    return style;
}

// The same text every frame: the cached mesh.
static void BM_LayoutWarm(benchmark::State& state) {
    Log::SetEcho(false);
    TextLayout layout(FontLibrary::Shared());
    std::string text = RichText200(7);
    TextStyle style = BenchStyle();
    state.counters["glyphs"] = static_cast<double>(layout.Layout(text, style).glyphs.size());
    for (auto _ : state) benchmark::DoNotOptimize(layout.Layout(text, style));
}
BENCHMARK(BM_LayoutWarm)->Unit(benchmark::kMicrosecond);

// A different text each time (a counter ticking): parsing, shaping and line breaking every call,
// glyphs already in the atlas as in any frame after the first.
static void BM_LayoutCold(benchmark::State& state) {
    Log::SetEcho(false);
    TextLayout layout(FontLibrary::Shared());
    TextStyle style = BenchStyle();
    for (int i = 0; i < 10; ++i) layout.Layout(RichText200(i), style);
    std::vector<std::string> texts;
    for (int i = 0; i < 4096; ++i) texts.push_back(RichText200(1000 + i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.Layout(texts[next], style));
        next = (next + 1) % texts.size();
    }
}
BENCHMARK(BM_LayoutCold)->Unit(benchmark::kMicrosecond);

// Worst case: every word is one the shaper has never seen (new names each time).
static void BM_LayoutUnseenWords(benchmark::State& state) {
    Log::SetEcho(false);
    TextLayout layout(FontLibrary::Shared());
    TextStyle style = BenchStyle();
    uint32_t seed = 1;
    auto word = [&] {
        std::string w;
        for (int k = 0; k < 5; ++k) {
            seed = seed * 1664525u + 1013904223u;
            w.push_back(static_cast<char>('a' + (seed >> 24) % 26));
        }
        return w;
    };
    // About 200 glyphs in 34 words, with the same tags as above.
    std::vector<std::string> texts;
    for (int t = 0; t < 2048; ++t) {
        std::string text;
        for (int i = 0; i < 34; ++i) {
            if (i % 8 == 7) text += "<size=75%>";
            if (i % 11 == 10) text += "<b>" + word() + "</b> ";
            text += (i % 9 == 8 ? "\\n" : "") + word() + " ";
            if (i % 10 == 9) text += "<sprite=0> ";
        }
        texts.push_back(std::move(text));
    }
    layout.Layout(texts[0], style);
    size_t next = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout.Layout(texts[next], style));
        next = next + 1 < texts.size() ? next + 1 : 1;
    }
}
BENCHMARK(BM_LayoutUnseenWords)->Unit(benchmark::kMicrosecond);
