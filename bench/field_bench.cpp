// What the title field costs, key to draw list (the toolkit's NewFrame, the
// form's update and Render), on a 4,096-character title of mixed scripts:
//   keystroke/<title>   a character typed, the title shaped anew and drawn;
//                       target 1 ms CPU
//   undo/<title>        Ctrl+Z taking back a character typed: the title
//                       as it was, found again and drawn; target 1 ms CPU
//   redo/<title>        Ctrl+Y bringing it back
//   caret_move/layout   one step of the caret on screen over the laid out
//                       title, as Left and Right take it; target 50 µs
//   caret_move/frame    a frame in which Left moves the caret
//   idle_frame/<field>  a frame of the whole form with the title field
//                       being edited and nothing changing: this field
//                       against the toolkit's own (before it); target ±10 %
// Run in Release: bench/run_field.sh.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "field/field_layout.hpp"
#include "field/text_boundaries.hpp"
#include "field_form.hpp"
#include "text/text_renderer.hpp"

namespace {

// 4,096 characters: Latin, Hebrew, Arabic, Devanagari, digits, emoji.
std::string mixed_title()
{
    const std::string piece = "Buy flour \u05E9\u05DC\u05D5\u05DD \u0627\u0634\u062A\u0631 "
                              "\u0928\u092E\u0938\u094D\u0924\u0947 42 \U0001F34E ";
    std::string title;
    int characters = 0;
    while (characters < 4096) {
        for (std::size_t at = 0; at < piece.size() && characters < 4096;) {
            const auto lead = static_cast<unsigned char>(piece[at]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            title.append(piece, at, length);
            at += length;
            ++characters;
        }
    }
    return title;
}

const std::string short_title = "Buy flour";

// Each keystroke a letter at another place, so that no line shaped before
// is found in the cache: the Backspace that takes it back and the caret's
// step to the next place are not timed.
void keystroke(benchmark::State& state, const std::string& title)
{
    FieldForm form(title);
    int n = 0;
    for (auto _ : state) {
        form.type(static_cast<ImWchar>('a' + n++ % 26));
        state.PauseTiming();
        form.press(ImGuiKey_Backspace);
        form.press(n % 2000 == 0 ? ImGuiKey_End : ImGuiKey_LeftArrow);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(form.app_.title.data());
}

// Each undo (or redo) of a letter typed at another place: the letter is
// typed, and for redo taken back, untimed; the frame of the key that undoes
// or redoes it is timed. The title it brings back showed a frame before, so
// its line is found shaped in the text engine's cache (an undo after 8 MiB
// of other lines had pushed it out would shape it anew, as a keystroke does).
void undo_redo(benchmark::State& state, const std::string& title, bool redo)
{
    FieldForm form(title);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.press(n % 2000 == 0 ? ImGuiKey_End : ImGuiKey_LeftArrow);
        form.type(static_cast<ImWchar>('a' + n++ % 26));
        if (redo) {
            form.press(ImGuiKey_Z, true);
        }
        state.ResumeTiming();
        form.key_down(redo ? ImGuiKey_Y : ImGuiKey_Z, true);
        state.PauseTiming();
        form.key_up(redo ? ImGuiKey_Y : ImGuiKey_Z);
        if (redo) {
            form.press(ImGuiKey_Z, true); // the title as it was, for the next
        }
        state.ResumeTiming();
    }
    if (form.app_.title != title) {
        state.SkipWithError("the title did not come back as it was");
    }
}

void caret_move_layout(benchmark::State& state)
{
    TextRenderer text;
    const std::string title = mixed_title();
    const TextBoundaries bounds = find_boundaries(title);
    const FieldLayout layout(text.line(title, 13), bounds.stops);
    std::uint32_t at = bounds.stops[bounds.stops.size() / 2];
    bool right = true;
    for (auto _ : state) {
        const std::uint32_t next = layout.visual_step(at, right);
        if (next == at) {
            right = !right;
        }
        at = next;
        benchmark::DoNotOptimize(at);
    }
}

void caret_move_frame(benchmark::State& state)
{
    FieldForm form(mixed_title());
    int n = 0;
    for (auto _ : state) {
        const ImGuiKey key = n++ % 4000 < 2000 ? ImGuiKey_LeftArrow : ImGuiKey_RightArrow;
        form.key_down(key);
        state.PauseTiming();
        form.key_up(key);
        state.ResumeTiming();
    }
}

void idle_frame(benchmark::State& state, const std::string& title, bool toolkit_field)
{
    FieldForm form(title, toolkit_field);
    for (auto _ : state) {
        form.draw();
    }
}

BENCHMARK_CAPTURE(keystroke, mixed_4096, mixed_title())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, short, short_title)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(undo_redo, undo_mixed_4096, mixed_title(), false)
    ->Name("undo/mixed_4096")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(undo_redo, redo_mixed_4096, mixed_title(), true)
    ->Name("redo/mixed_4096")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(caret_move_layout)->Name("caret_move/layout");
BENCHMARK(caret_move_frame)->Name("caret_move/frame")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idle_frame, this_field_short, short_title, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idle_frame, toolkit_field_short, short_title, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idle_frame, this_field_4096, mixed_title(), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idle_frame, toolkit_field_4096, mixed_title(), true)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
