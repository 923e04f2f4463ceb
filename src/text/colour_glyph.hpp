#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct FT_FaceRec_; // FreeType's FT_Face points to one

// A glyph from a colour font, scaled to the interface's size, in pixels.
struct ColourGlyph {
    int width = 0;
    int height = 0;
    float left = 0;                    // from the pen to the bitmap's left edge
    float top = 0;                     // from the baseline up to the bitmap's top edge
    float advance = 0;                 // pen movement
    std::vector<std::uint32_t> pixels; // RGBA as the atlas stores it, straight alpha, rows top down
};

// Draws `codepoint` from the colour face `index` of `font_file` with an em of
// `em_pixels`. Colour emoji fonts such as Noto Color Emoji hold only a bitmap
// strike far larger than text (109 px), which the toolkit's builder cannot
// size; so the strike is loaded as is and averaged down here. Nothing when
// the face has no colour bitmap for it.
std::optional<ColourGlyph> draw_colour_glyph(std::span<const unsigned char> font_file, int index, char32_t codepoint,
                                             float em_pixels);

// The same for glyph `glyph_index` of an open colour face, as a shaper
// chose it (a flag or a family is one glyph for several characters). The
// face's size is changed.
std::optional<ColourGlyph> draw_colour_glyph(FT_FaceRec_* face, unsigned glyph_index, float em_pixels);
