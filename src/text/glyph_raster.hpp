#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct FT_FaceRec_;

// One glyph drawn in pixels, ready for the atlas.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0; // from the pen to the bitmap's left edge
    int top = 0;  // from the baseline up to the bitmap's top edge
    bool colour = false;
    // RGBA bytes as IM_COL32 packs them, straight alpha, rows top down.
    // Outlines are white with their coverage as alpha, so the text colour
    // tints them; colour glyphs keep their own colours.
    std::vector<std::uint32_t> pixels;
};

// Draws glyph `glyph` of `face` at an em of `pixel_size`: outlines with light
// hinting (the desktop's "hintslight", which keeps HarfBuzz's advances),
// colour faces from their bitmap strike, scaled down. Nothing when FreeType
// cannot load it. The face's size is changed.
std::optional<GlyphBitmap> rasterise_glyph(FT_FaceRec_* face, unsigned glyph, float pixel_size, bool colour);
