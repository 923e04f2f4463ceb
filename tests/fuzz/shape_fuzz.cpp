// Any bytes as a title, shaped: the shaper never crashes or trips a
// sanitizer, and what it returns stays within the text: every glyph's
// cluster is the start of one of its characters, the runs cover the text
// in order without overlap, and every position is a number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "text/font_set.hpp"
#include "text/shaper.hpp"
#include "text/utf8.hpp"

namespace {

FontSet& fonts()
{
    static FontSet set;
    return set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Shaper shaper(fonts());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ShapedLine line = shaper.shape(text, 14);

    DecodedText decoded;
    decode_utf8(text, Shaper::max_characters, decoded);
    const std::vector<std::uint32_t>& starts = decoded.offsets;
    const auto is_start = [&](std::uint32_t at) { return std::binary_search(starts.begin(), starts.end(), at); };

    FUZZ_CHECK(std::isfinite(line.advance) && line.advance >= 0, print_bytes("text", text));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> covered;
    std::uint32_t glyphs = 0;
    for (const ShapedRun& run : line.runs) {
        FUZZ_CHECK(run.begin < run.end && run.end <= size && is_start(run.begin) && is_start(run.end),
                   print_bytes("text", text));
        FUZZ_CHECK(run.first_glyph == glyphs && run.first_glyph + run.glyph_count <= line.glyphs.size(),
                   print_bytes("text", text));
        glyphs += run.glyph_count;
        for (std::uint32_t g = run.first_glyph; g < run.first_glyph + run.glyph_count; ++g) {
            const ShapedGlyph& glyph = line.glyphs[g];
            FUZZ_CHECK(glyph.cluster >= run.begin && glyph.cluster < run.end && is_start(glyph.cluster),
                       print_bytes("text", text);
                       std::fprintf(stderr, "  cluster %u\n", glyph.cluster));
            FUZZ_CHECK(std::isfinite(glyph.x) && std::isfinite(glyph.y) && std::isfinite(glyph.advance),
                       print_bytes("text", text));
        }
        covered.emplace_back(run.begin, run.end);
    }
    FUZZ_CHECK(glyphs == line.glyphs.size(), print_bytes("text", text));
    std::sort(covered.begin(), covered.end());
    for (std::size_t i = 1; i < covered.size(); ++i) {
        FUZZ_CHECK(covered[i - 1].second == covered[i].first, print_bytes("text", text));
    }
    if (!covered.empty()) {
        FUZZ_CHECK(covered.front().first == 0 && covered.back().second == starts.back(), print_bytes("text", text));
    }
    return 0;
}
