#pragma once

#include <cstdint>
#include <vector>

#include "text/shaped_line.hpp"

// Where things are on a shaped line, for a field that edits it: the caret
// at each cluster edge, the position under a point, the rectangles of a
// selection. Knows nothing of the toolkit; x runs from the line's left edge,
// in pixels, and positions are bytes of the text the line was shaped from.
class FieldLayout {
  public:
    // One cluster of glyphs (or an equal share of it, when it holds more
    // than one place for the caret, as a ligature does), in visual order.
    struct Cell {
        std::uint32_t begin = 0; // bytes [begin, end)
        std::uint32_t end = 0;
        float left = 0;
        float right = 0;
        bool right_to_left = false;
    };
    struct Span {
        float left = 0;
        float right = 0;
        bool operator==(const Span&) const = default;
    };

    FieldLayout() = default;
    // `stops` are the caret's places in the text, ascending, the last being
    // its end.
    FieldLayout(const ShapedLine& line, const std::vector<std::uint32_t>& stops);

    // Where the caret stands before byte `at`, as GTK's entry puts it (its
    // strong cursor): at the trailing edge of the character before it in
    // logical order when that character runs the paragraph's way; else,
    // where text of the paragraph's direction would go, at the leading edge
    // of the character after it (the line's end, after the last).
    float caret_x(std::uint32_t at) const;

    // The caret place one cluster to the left or right on screen, from the
    // place `at`: across a change of direction it goes on the way the arrow
    // points, as GTK's entry does. `at` itself at the line's end.
    std::uint32_t visual_step(std::uint32_t at, bool right) const;

    // The caret place nearest to `x`: a click on the first half of a
    // cluster (in its own direction) goes before it, on the second after;
    // where directions change, to the place whose caret is drawn at that
    // edge of the cluster, if one is.
    std::uint32_t hit(float x) const;

    // The selection [from, to) as rectangles over its glyphs, left to right:
    // one for a run of one direction, more where directions change.
    std::vector<Span> selection(std::uint32_t from, std::uint32_t to) const;

    const std::vector<Cell>& cells() const { return cells_; }
    float width() const { return width_; }
    bool right_to_left() const { return right_to_left_; } // the paragraph's direction
    // The bytes the line covers: a text too long to shape whole ends here.
    std::uint32_t covered() const { return covered_; }

  private:
    const Cell* cell_holding(std::uint32_t byte) const;
    const Cell* cell_before(std::uint32_t at) const;
    // The edges between cells, left to right: before cell i, and after the
    // last; and the caret places that may stand at edge i.
    std::size_t edge_count() const { return cells_.size() + 1; }
    float edge_x(std::size_t i) const { return i < cells_.size() ? cells_[i].left : cells_.back().right; }
    std::vector<std::uint32_t> places_at(std::size_t edge) const;
    float line_start() const { return right_to_left_ ? width_ : 0; }
    float line_end() const { return right_to_left_ ? 0 : width_; }

    std::vector<Cell> cells_;                // visual order
    std::vector<std::uint32_t> by_position_; // indices into cells_, ordered by begin
    std::vector<std::uint32_t> stops_;
    float width_ = 0;
    std::uint32_t covered_ = 0;
    bool right_to_left_ = false;
};
