#include "text/draw_line.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t nothing_cut = std::numeric_limits<std::uint32_t>::max();

// The first byte of the text whose glyphs are left out, so that what comes
// before it in reading order fits in `width`. Whole clusters go, never a
// letter without its marks.
std::uint32_t cut_point(const ShapedLine& line, float width)
{
    std::vector<std::pair<std::uint32_t, float>> clusters; // in reading order
    clusters.reserve(line.glyphs.size());
    for (const ShapedGlyph& glyph : line.glyphs) {
        clusters.emplace_back(glyph.cluster, glyph.advance);
    }
    std::stable_sort(clusters.begin(), clusters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    float used = 0;
    for (std::size_t i = 0; i < clusters.size();) {
        const std::uint32_t cluster = clusters[i].first;
        float advance = 0;
        for (; i < clusters.size() && clusters[i].first == cluster; ++i) {
            advance += clusters[i].second;
        }
        if (used + advance > width) {
            return cluster;
        }
        used += advance;
    }
    return nothing_cut;
}

// Where to cut `cached`'s text so that the part before, shaped on its own,
// fits in `width`. Shaped alone, letters at the cut may take other forms
// and widths, so the cut is checked on the part itself, a few times at most.
std::uint32_t fitting_start(TextRenderer& text, const CachedLine& cached, float width)
{
    const ShapedLine& whole = cached.line;
    std::uint32_t cut = cut_point(whole, width);
    if (cut == nothing_cut) { // a title too long to shape whole: where its shaping stopped
        cut = 0;
        for (const ShapedRun& run : whole.runs) {
            cut = std::max(cut, run.end);
        }
    }
    for (int tries = 0; tries < 3 && cut > 0; ++tries) {
        const ShapedLine& part = text.line(std::string_view(cached.text).substr(0, cut), whole.pixel_size);
        const std::uint32_t shorter = cut_point(part, width);
        if (shorter == nothing_cut) {
            return cut;
        }
        cut = shorter;
    }
    return cut;
}

struct Pen {
    ImDrawList& list;
    float baseline;
    float texel; // one atlas pixel in texture coordinates
    ImU32 colour;
    int to_come = 0;  // glyphs that may still draw: at most what to reserve
    int reserved = 0; // quads reserved in the list, not yet written

    // Whole pixels: the atlas holds each glyph once, drawn for a whole
    // pixel origin, and a quad between pixels would blur it.
    void draw(const AtlasGlyph& glyph, float x, float y)
    {
        --to_come;
        if (glyph.width == 0) {
            return;
        }
        if (reserved == 0) {
            // Room for many quads at once, as the toolkit's own text does;
            // what goes unused is given back in finish().
            reserved = std::clamp(to_come + 1, 1, 256);
            list.PrimReserve(6 * reserved, 4 * reserved);
        }
        const ImVec2 a(std::round(x) + glyph.left, std::round(baseline - y) - glyph.top);
        const ImVec2 b(a.x + glyph.width, a.y + glyph.height);
        const ImVec2 uv_a(glyph.x * texel, glyph.y * texel);
        const ImVec2 uv_b((glyph.x + glyph.width) * texel, (glyph.y + glyph.height) * texel);
        // Colour glyphs keep their colours; only the text's transparency applies.
        const ImU32 tint = glyph.colour ? (colour | ~IM_COL32_A_MASK) : colour;
        list.PrimRectUV(a, b, uv_a, uv_b, tint);
        --reserved;
    }

    void finish()
    {
        list.PrimUnreserve(6 * reserved, 4 * reserved);
        reserved = 0;
    }
};

} // namespace

float draw_line(ImDrawList& list, TextRenderer& text, std::string_view utf8, float pixel_size, ImVec2 top_left,
                ImU32 colour, float max_width)
{
    return draw_line(list, text, text.cached(utf8, pixel_size), top_left, colour, max_width);
}

float draw_line(ImDrawList& list, TextRenderer& text, CachedLine& cached, ImVec2 top_left, ImU32 colour,
                float max_width)
{
    const ShapedLine& whole = cached.line;
    const float pixel_size = whole.pixel_size;
    const bool fits = !whole.cut && whole.advance <= max_width;
    const bool right_to_left = whole.right_to_left;
    const float ascent = whole.ascent;
    const ShapedLine* ellipsis = fits ? nullptr : &text.ellipsis(pixel_size);
    CachedLine* shown = &cached;
    if (ellipsis) {
        // The part of the title before the cut, shaped on its own: the
        // letter before "…" takes the form it has at a word's end, as in
        // any other line. Its shaping is kept like any title's.
        if (cached.cut_for_width != max_width) {
            cached.cut_at = fitting_start(text, cached, std::max(0.0f, max_width - ellipsis->advance));
            cached.cut_for_width = max_width;
        }
        shown = &text.cached(std::string_view(cached.text).substr(0, cached.cut_at), pixel_size);
    }
    const ShapedLine& line = shown->line;

    GlyphAtlas& atlas = text.atlas();
    const int first_vertex = list.VtxBuffer.Size;
    list.PushTextureID(atlas.texture_id);
    Pen pen{list, top_left.y + std::round(ascent), 1.0f / static_cast<float>(atlas.size()), colour};
    pen.to_come = static_cast<int>(line.glyphs.size() + (ellipsis ? ellipsis->glyphs.size() : 0));
    float x = top_left.x;
    const auto draw_ellipsis = [&] {
        for (const ShapedGlyph& glyph : ellipsis->glyphs) {
            if (const AtlasGlyph* placed = text.place(glyph, pixel_size)) {
                pen.draw(*placed, x + glyph.x, glyph.y);
            }
        }
        x += ellipsis->advance;
    };
    if (ellipsis && right_to_left) {
        draw_ellipsis();
    }

    if (shown->generation != atlas.generation()) {
        std::fill(shown->placed.begin(), shown->placed.end(), nullptr); // some may have been evicted
    }
    int missing = 0;
    // Glyphs wholly outside the clip rectangle (a long field's text scrolled
    // out of view) are neither placed in the atlas nor drawn; an em either
    // side covers any glyph's overhang.
    const float clip_left = list.GetClipRectMin().x - 2 * pixel_size - x;
    const float clip_right = list.GetClipRectMax().x + 2 * pixel_size - x;
    for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
        const ShapedGlyph& glyph = line.glyphs[i];
        missing += glyph.glyph == 0;
        if (glyph.x < clip_left || glyph.x > clip_right) {
            shown->placed[i] = nullptr; // not kept from eviction in this frame
            --pen.to_come;
            continue;
        }
        const AtlasGlyph*& placed = shown->placed[i];
        if (placed) {
            atlas.use(*placed);
        } else {
            placed = text.place(glyph, pixel_size);
        }
        if (placed) {
            pen.draw(*placed, x + glyph.x, glyph.y);
        }
    }
    // Every glyph of the line in view was just drawn, so none is evicted in
    // this frame, whatever else was; those out of view are looked up again.
    shown->generation = atlas.generation();
    x += line.advance;

    if (ellipsis && !right_to_left) {
        draw_ellipsis();
    }
    pen.finish();
    list.PopTextureID();

    if (text.drawn_lines) {
        std::string seen = shown->text;
        if (ellipsis) {
            seen += "\u2026";
        }
        text.drawn_lines->push_back(
            {std::move(seen), &list, first_vertex, list.VtxBuffer.Size - first_vertex, missing});
    }
    return x - top_left.x;
}
