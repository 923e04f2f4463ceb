#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/font_set.hpp"

// One glyph of a shaped line, as HarfBuzz placed it.
struct ShapedGlyph {
    std::uint32_t glyph = 0;   // glyph id in its face
    std::uint32_t cluster = 0; // byte offset of the first character it draws
    float x = 0;               // from the line's left edge to the glyph's origin, in pixels
    float y = 0;               // the origin's offset up from the baseline
    float advance = 0;         // how far it moves the pen
    FaceId face = 0;
};

// Characters that share a face, a script and a direction, shaped in one go.
struct ShapedRun {
    std::uint32_t begin = 0; // bytes of the text
    std::uint32_t end = 0;
    std::uint32_t first_glyph = 0; // into ShapedLine::glyphs
    std::uint32_t glyph_count = 0;
    FaceId face = 0;
    std::uint8_t level = 0;   // bidi embedding level: odd is right to left
    std::uint32_t script = 0; // hb_script_t
    float x = 0;              // from the line's left edge
    float width = 0;          // its glyphs' advances
};

// A title laid out on one line: glyphs and runs in visual order, left to
// right, with positions in pixels.
struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedRun> runs;
    float pixel_size = 0;       // the em
    float advance = 0;          // the whole line's width
    float ascent = 0;           // above the baseline
    float descent = 0;          // below it, positive
    bool right_to_left = false; // the paragraph's direction, from its first strong character
    bool cut = false;           // the text went on past what a line holds; the rest is not shaped

    std::size_t bytes() const
    {
        return sizeof(*this) + glyphs.capacity() * sizeof(ShapedGlyph) + runs.capacity() * sizeof(ShapedRun);
    }
};
