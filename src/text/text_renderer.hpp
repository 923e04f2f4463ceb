#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/font_set.hpp"
#include "text/glyph_atlas.hpp"
#include "text/line_cache.hpp"
#include "text/shaper.hpp"

// A line as draw_line drew it, for whatever reads the screen back (the
// headless interface tests).
struct DrawnLine {
    std::string text;           // what shows: the whole text, or the part before the cut and "…"
    const void* list = nullptr; // the ImDrawList it went to
    int first_vertex = 0;       // its quads, four vertices each
    int vertex_count = 0;
    int missing_glyphs = 0; // drawn as a font's missing-glyph box
};

// Everything a window needs to draw titles in any script: the fonts, the
// shaper, the shaped lines kept between frames, and the atlas of drawn
// glyphs. Free of any window system; draw_line (text/draw_line.hpp) puts the
// result in a Dear ImGui draw list.
//
// A frame: new_frame(), then draw any number of lines, then upload what
// atlas().take_changes() reports before rendering.
class TextRenderer {
  public:
    explicit TextRenderer(std::unique_ptr<FontLookup> lookup = desktop_fonts(),
                          int atlas_size = GlyphAtlas::default_size);

    void new_frame() { atlas_.new_frame(); }

    // False when no installed font can be opened: lines would draw nothing.
    bool can_draw() { return fonts_.primary().has_value(); }

    // The em that gives the desktop's face a line (ascender to descender) of
    // `line_height` pixels: the size the toolkit's own fonts are given in.
    float em_for_line_height(float line_height);

    // `utf8` laid out with an em of `pixel_size` pixels: shaped when first
    // asked for, kept after. Valid until the next call.
    const ShapedLine& line(std::string_view utf8, float pixel_size) { return cached(utf8, pixel_size).line; }
    CachedLine& cached(std::string_view utf8, float pixel_size);

    // "…" at that size, kept apart from the titles.
    const ShapedLine& ellipsis(float pixel_size);

    // Where `glyph` of a line at `pixel_size` is in the atlas, drawing it
    // first if it is not there yet (and marking it drawn in this frame).
    // Null when this frame's glyphs leave no room for it.
    const AtlasGlyph* place(const ShapedGlyph& glyph, float pixel_size);

    // Titles from now on in `font`, shaped again as they are next drawn.
    void use_interface_font(const InterfaceFont& font);

    // Counts the changes of font, so that what was laid out in another can
    // tell.
    std::uint64_t font_generation() const { return font_generation_; }

    GlyphAtlas& atlas() { return atlas_; }
    FontSet& fonts() { return fonts_; }
    const LineCache& lines() const { return lines_; }

    // When set, draw_line adds every line it draws here; whoever sets it
    // clears it.
    std::vector<DrawnLine>* drawn_lines = nullptr;

  private:
    static int size_key(float pixel_size);

    FontSet fonts_;
    Shaper shaper_;
    LineCache lines_;
    GlyphAtlas atlas_;
    std::vector<std::pair<int, ShapedLine>> ellipses_; // by size
    std::uint64_t font_generation_ = 0;
};
