#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "text/glyph_raster.hpp"

// Where one glyph's pixels are in the atlas, and how to place them.
struct AtlasGlyph {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = 0; // 0 for a glyph that draws nothing (a space)
    std::uint16_t height = 0;
    std::int16_t left = 0; // from the pen to the left edge
    std::int16_t top = 0;  // from the baseline up to the top edge
    bool colour = false;
    std::uint16_t shelf = 0;
};

// The drawn glyphs of all titles in one square RGBA texture of a fixed size,
// so text costs the same memory however many different characters are shown.
//
// 1024 x 1024 (4 MiB) by default: every OpenGL 3 driver must take it, and at
// the interface's size (an em of about 12 px at scale 1) it holds some 4,000
// glyphs, well beyond any window's worth, so eviction is rare.
//
// Glyphs sit on shelves: full-width strips, each for one band of heights,
// filled left to right. When no shelf has room, whole shelves are evicted,
// the one drawn from longest ago first, and the space of neighbouring empty
// shelves is joined for the new one. A shelf used in the current frame is
// never evicted, so every quad drawn so far in the frame keeps its pixels;
// a glyph that finds no room at all (a frame that needs more than the whole
// atlas) is not drawn.
class GlyphAtlas {
  public:
    static constexpr int default_size = 1024;
    static constexpr std::uint16_t no_shelf = std::numeric_limits<std::uint16_t>::max();

    explicit GlyphAtlas(int size = default_size);

    // Starts a frame: glyphs drawn before it may give way to new ones.
    void new_frame() { ++frame_; }

    // The glyph under `key`, marked as drawn in this frame; null when absent.
    const AtlasGlyph* find(std::uint64_t key);
    // Adds a glyph drawn in this frame; null when this frame's glyphs leave
    // no room. A bitmap with no pixels takes no room.
    const AtlasGlyph* add(std::uint64_t key, const GlyphBitmap& bitmap);
    // Marks a glyph found earlier as drawn in this frame.
    void use(const AtlasGlyph& glyph)
    {
        if (glyph.shelf != no_shelf) {
            shelves_[glyph.shelf].last_used = frame_;
        }
    }

    // Changes with every eviction: a glyph found before is still where it
    // was as long as this has not changed.
    std::uint64_t generation() const { return generation_; }

    int size() const { return size_; }
    // size() x size() RGBA pixels as IM_COL32 packs them, rows top down.
    const std::uint32_t* pixels() const { return pixels_.data(); }

    // The rectangle of pixels changed since the last call, to upload.
    struct Region {
        int x0, y0, x1, y1; // x1, y1 past the end
    };
    std::optional<Region> take_changes();

    // Filled in by whoever uploads the pixels (the window's OpenGL texture),
    // for the draw lists.
    void* texture_id = nullptr;

    std::size_t glyph_count() const { return glyphs_.size(); }
    std::uint64_t evicted() const { return evicted_; }

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int filled = 0; // width used; 0 on an empty shelf
        bool empty = true;
        bool merged = false; // joined into its upper neighbour; the slot is free
        std::uint64_t last_used = 0;
        std::vector<std::uint64_t> keys;
    };

    static Shelf empty_shelf(int y, int height);
    std::optional<std::uint16_t> place(int width, int height);
    std::optional<std::uint16_t> open_shelf(int height);
    bool evict_one();
    void join_empty_neighbours(std::uint16_t shelf);
    void mark_changed(int x0, int y0, int x1, int y1);

    int size_;
    std::vector<std::uint32_t> pixels_;
    std::vector<Shelf> shelves_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::uint64_t frame_ = 1;
    std::uint64_t generation_ = 0;
    std::uint64_t evicted_ = 0;
    std::optional<Region> changed_;
};
