/*
 * Answers for shaped lines and atlas glyphs from caches, shaping or rasterising only on a miss.
 * Both use the em rounded to 1/64 pixel, so what is kept under a key does not depend on which
 * nearby size asked first. A change of font drops the shaped lines and ellipses but leaves the
 * atlas alone.
 */
#include "text/text_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "text/glyph_raster.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

TextRenderer::TextRenderer(std::unique_ptr<FontLookup> lookup, int atlas_size)
    : fonts_(std::move(lookup)), shaper_(fonts_), atlas_(atlas_size)
{
}

// 12.3 px becomes 787, and the upper limit becomes 65472, just within 16 bits.
int TextRenderer::size_key(float pixel_size)
{
    // The atlas keys hold 16 bits of it: an em up to 1023 px.
    return static_cast<int>(std::lround(std::clamp(pixel_size, 0.0f, 1023.0f) * 64));
}

CachedLine& TextRenderer::cached(std::string_view utf8, float pixel_size)
{
    const int size = size_key(pixel_size);
    if (CachedLine* known = lines_.find(utf8, size)) {
        return *known;
    }
    return lines_.add(utf8, size, shaper_.shape(utf8, static_cast<float>(size) / 64));
}

const ShapedLine& TextRenderer::ellipsis(float pixel_size)
{
    const int size = size_key(pixel_size);
    for (const auto& [known, line] : ellipses_) {
        if (known == size) {
            return line;
        }
    }
    // Growing the vector can move the lines in it, so a reference returned earlier may not outlive
    // this.
    ellipses_.emplace_back(size, shaper_.shape("\u2026", static_cast<float>(size) / 64));
    return ellipses_.back().second;
}

const AtlasGlyph* TextRenderer::place(const ShapedGlyph& glyph, float pixel_size)
{
    const auto size = static_cast<std::uint64_t>(size_key(pixel_size));
    // Size 768 (12 px), face 2 and glyph 36 give 0x0300000200000024; a face id past 16 bits would
    // run into the size.
    const std::uint64_t key = size << 48 | static_cast<std::uint64_t>(glyph.face) << 32 | glyph.glyph;
    if (const AtlasGlyph* known = atlas_.find(key)) {
        return known;
    }
    const auto bitmap = rasterise_glyph(fonts_.drawing_face(glyph.face), glyph.glyph, static_cast<float>(size) / 64,
                                        fonts_.colour(glyph.face));
    return atlas_.add(key, bitmap ? *bitmap : GlyphBitmap{}); // one FreeType cannot draw draws nothing
}

void TextRenderer::use_interface_font(const InterfaceFont& font)
{
    fonts_.use_interface_font(font);
    lines_.clear();
    ellipses_.clear();
    ++font_generation_;
}

float TextRenderer::em_for_line_height(float line_height)
{
    const auto primary = fonts_.primary();
    const FT_Face face = primary ? fonts_.drawing_face(*primary) : nullptr;
    if (!face || face->ascender - face->descender <= 0) {
        return line_height * 0.75f;
    }
    // The descender is negative below the baseline, so the difference is the full line: 18 px with
    // 1000 units per em, 950 up and -250 down gives 15.
    return line_height * static_cast<float>(face->units_per_EM) / static_cast<float>(face->ascender - face->descender);
}
