#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/glyph_atlas.hpp"
#include "text/shaped_line.hpp"

// A title's shaped line, kept between frames with what drawing it needs.
struct CachedLine {
    std::string text;
    int size = 0; // the em in 1/64 pixel
    ShapedLine line;
    // Each glyph's place in the atlas once drawn (null until then), valid
    // while the atlas's generation is `generation`.
    std::vector<const AtlasGlyph*> placed;
    std::uint64_t generation = 0;
    // Where the line was last cut for a width, so a long title that stays
    // cut costs no more each frame than a short one.
    float cut_for_width = -1;
    std::uint32_t cut_at = 0; // the bytes before it are shown, then "…"
};

// Shaped lines by text and size, the least recently drawn forgotten first
// once they hold more than a budget of memory. Looking up a line allocates
// nothing.
class LineCache {
  public:
    explicit LineCache(std::size_t max_bytes = 8u << 20) : max_bytes_(max_bytes) {}

    // The line for `text` at `size`, or null; found, it becomes the most recent.
    CachedLine* find(std::string_view text, int size);
    // Keeps `line` as the most recent, then forgets the oldest while over
    // budget, never one of the `kept_recent` most recent: lines looked up
    // for one title (its whole, its cut parts) stay valid together.
    CachedLine& add(std::string_view text, int size, ShapedLine line);

    // Forgets every line: shaped in faces no longer the interface's.
    void clear()
    {
        index_.clear();
        lines_.clear();
        bytes_ = 0;
    }

    std::size_t size() const { return lines_.size(); }
    std::size_t bytes() const { return bytes_; }

    static constexpr std::size_t kept_recent = 8;

  private:
    struct Key {
        std::string_view text;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const
        {
            return std::hash<std::string_view>()(key.text) ^ (static_cast<std::size_t>(key.size) * 0x9E3779B97F4A7C15u);
        }
    };
    static std::size_t bytes_of(const CachedLine& line);

    std::size_t max_bytes_;
    std::size_t bytes_ = 0;
    std::list<CachedLine> lines_;                                          // most recent first
    std::unordered_map<Key, std::list<CachedLine>::iterator, Hash> index_; // keys view the lines' own text
};
