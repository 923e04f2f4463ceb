// What the interface fonts cost: the first build at start-up (the desktop's
// face, the colour check mark), a rebuild when a character not yet in the
// atlas is typed, and one when the desktop's font changes. Fontconfig's own start (reading its configuration and
// cache) happens once per process, in the first iteration only.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "frame/fonts.hpp"

namespace {

void first_build(benchmark::State& state)
{
    const float scale = static_cast<float>(state.range(0));
    for (auto _ : state) {
        Fonts fonts;
        ImFontAtlas atlas;
        fonts.build(atlas, scale);
        benchmark::DoNotOptimize(atlas.TexPixelsRGBA32);
    }
}
BENCHMARK(first_build)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Each iteration types a CJK character the atlas has not seen.
void rebuild_for_new_character(benchmark::State& state)
{
    const float scale = static_cast<float>(state.range(0));
    Fonts fonts;
    ImFontAtlas atlas;
    fonts.build(atlas, scale);
    ImWchar next = 0x4E00;
    for (auto _ : state) {
        ImWchar text[] = {next++, 0};
        char utf8[8] = {};
        ImTextStrToUtf8(utf8, sizeof utf8, text, text + 1);
        fonts.note_text(utf8);
        fonts.build(atlas, scale);
    }
    state.counters["glyphs"] = static_cast<double>(atlas.Fonts[0]->Glyphs.Size);
}
BENCHMARK(rebuild_for_new_character)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Each iteration the desktop turns to the other font, as when a person
// picks one in the desktop's settings: the faces are looked up again.
void rebuild_for_new_font(benchmark::State& state)
{
    const char* names[] = {"DejaVu Serif 13", "DejaVu Sans 10"};
    Fonts fonts;
    ImFontAtlas atlas;
    fonts.build(atlas, 1.0f);
    int turn = 0;
    for (auto _ : state) {
        DesktopSettings settings;
        settings.font_name = names[turn++ % 2];
        fonts.build(atlas, look_of(settings, static_cast<float>(state.range(0))));
        benchmark::DoNotOptimize(atlas.TexPixelsRGBA32);
    }
}
BENCHMARK(rebuild_for_new_font)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
