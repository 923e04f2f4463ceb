// What drawing titles through the text library costs:
//   shape/<script>    a title not seen before, shaped (fonts already open and
//                     its characters' faces known, as after the first title
//                     in that script); target 50 µs
//   draw/<script>     a row already shaped, drawn again into a draw list: the
//                     cache look-up and one quad per glyph; target 1 µs
//   colour_glyph/new  a colour glyph not drawn before, rasterised from the
//                     emoji strike and placed in the atlas; target 1 ms
// Run in Release: bench/run_text.sh.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "text/draw_line.hpp"
#include "text/shaper.hpp"

namespace {

constexpr float em = 12;

struct Title {
    const char* script;
    const char* text;
};

const Title titles[] = {
    {"latin", "Call the plumber about the tap"},  {"emoji", "Family 👨‍👩‍👧 dinner 🇫🇷 🍎 👍🏽"},
    {"hebrew", "שלום world 123, לקנות חלב"},      {"arabic", "اشتر 3 تفاحات وحليب من السوق"},
    {"devanagari", "नमस्ते दुनिया, दूध खरीदें"},        {"thai", "สวัสดีครับ ซื้อนมและขนมปัง"},
    {"cjk", "买牛奶和面包 牛乳を買う 우유 사기"},
};

FontSet& fonts()
{
    static FontSet set;
    return set;
}

void shape(benchmark::State& state, const char* text)
{
    Shaper shaper(fonts());
    shaper.shape(text, em); // opens the faces and learns the characters
    for (auto _ : state) {
        ShapedLine line = shaper.shape(text, em);
        benchmark::DoNotOptimize(line.glyphs.data());
    }
    state.counters["glyphs"] = static_cast<double>(shaper.shape(text, em).glyphs.size());
}

// Each iteration a title of ten CJK characters never seen before: the
// fontconfig look-up of each character is in the figure too. The ideographs
// U+4E00 to U+9FFF last 2,000 iterations.
void shape_unseen_cjk(benchmark::State& state)
{
    FontSet fresh;
    Shaper shaper(fresh);
    shaper.shape("\u4E00", em); // opens the CJK face
    char32_t next = 0x4E01;
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < 10; ++i, ++next) {
            text += static_cast<char>(0xE0 | next >> 12);
            text += static_cast<char>(0x80 | (next >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (next & 0x3F));
        }
        benchmark::DoNotOptimize(shaper.shape(text, em).glyphs.data());
    }
}

struct DrawList {
    DrawList() : context(ImGui::CreateContext()), list(ImGui::GetDrawListSharedData()) { reset(); }
    ~DrawList() { ImGui::DestroyContext(context); }
    void reset()
    {
        list._ResetForNewFrame();
        list.PushClipRect({0, 0}, {4096, 4096});
    }
    ImGuiContext* context;
    ImDrawList list;
};

void draw(benchmark::State& state, const char* text)
{
    static TextRenderer renderer;
    DrawList target;
    renderer.new_frame();
    draw_line(target.list, renderer, text, em, {0, 0}, IM_COL32_WHITE, 2000);
    int rows = 0;
    for (auto _ : state) {
        draw_line(target.list, renderer, text, em, {0, 0}, IM_COL32_WHITE, 2000);
        if (++rows == 1000) { // a frame's worth; the list is cleared as each frame does
            target.reset();
            rows = 0;
        }
    }
}

// Each iteration draws an emoji glyph the atlas does not hold yet.
void new_colour_glyph(benchmark::State& state)
{
    TextRenderer renderer;
    std::vector<ShapedGlyph> emoji;
    for (char32_t c = 0x1F600; c < 0x1F650; ++c) {
        std::string utf8 = {static_cast<char>(0xF0), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                            static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        emoji.push_back(renderer.line(utf8, em).glyphs.at(0));
    }
    float size = em;
    std::size_t next = 0;
    renderer.new_frame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.place(emoji[next], size));
        if (++next == emoji.size()) {
            next = 0;
            size += 1.0f / 64; // the same glyphs at another size are new ones
            renderer.new_frame();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const Title& title : titles) {
        benchmark::RegisterBenchmark((std::string("shape/") + title.script).c_str(), shape, title.text)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("shape/cjk_unseen_characters", shape_unseen_cjk)
        ->Iterations(2000)
        ->Unit(benchmark::kMicrosecond);
    for (const Title& title : titles) {
        benchmark::RegisterBenchmark((std::string("draw/") + title.script).c_str(), draw, title.text)
            ->Unit(benchmark::kNanosecond);
    }
    benchmark::RegisterBenchmark("colour_glyph/new", new_colour_glyph)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
