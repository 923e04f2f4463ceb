/*
 * Cuts a shaped line into cells, the stretches between neighbouring caret places, and answers from
 * them where a caret is drawn, where an arrow or a click takes it, and what a selection covers.
 * The constructor fills `cells_` in screen order and `by_position_`, an index of the same cells by
 * first byte, so lookups work from either side. Arrows and clicks propose byte positions at an
 * edge between cells and accept one when caret_x draws it there, which keeps them in step with the
 * caret where directions mix.
 */
#include "field/field_layout.hpp"

#include <algorithm>
#include <cmath>

namespace {

// A cluster's first byte and its extent on the line; where its bytes end is known once the whole
// run has been gathered.
struct Cluster {
    std::uint32_t begin = 0;
    float left = 0;
    float right = 0;
};

} // namespace

FieldLayout::FieldLayout(const ShapedLine& line, const std::vector<std::uint32_t>& stops)
    : stops_(stops), width_(line.advance), right_to_left_(line.right_to_left)
{
    // A cluster gives one cell, and one more for each stop strictly inside it.
    cells_.reserve(line.glyphs.size() + stops.size());
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> ends;
    for (const ShapedRun& run : line.runs) {
        // Runs in screen order need not end in rising order, so the largest end is kept.
        covered_ = std::max(covered_, run.end);
        // A run's glyphs go left to right; those of one cluster lie together.
        clusters.clear();
        float pen = run.x;
        for (std::uint32_t g = run.first_glyph; g < run.first_glyph + run.glyph_count; ++g) {
            const ShapedGlyph& glyph = line.glyphs[g];
            if (clusters.empty() || clusters.back().begin != glyph.cluster) {
                clusters.push_back({glyph.cluster, pen, pen});
            }
            pen += glyph.advance;
            clusters.back().right = pen;
        }
        // Each cluster ends where the next in logical order begins: the next
        // on screen in a left-to-right run, the one before in the other.
        const bool rtl = run.level % 2 == 1;
        ends.assign(clusters.size(), run.end);
        bool in_order = true;
        for (std::size_t i = 0; i < clusters.size(); ++i) {
            // For the first cluster of a right-to-left run, i - 1 wraps to a huge value, fails the
            // test below and leaves the run's end. Clusters 4, 2, 0 in such a run ending at 6 get
            // the ends 6, 4, 2.
            const std::size_t next = rtl ? i - 1 : i + 1;
            if (next < clusters.size()) {
                ends[i] = clusters[next].begin;
                in_order = in_order && ends[i] > clusters[i].begin;
            }
        }
        if (!in_order) { // clusters out of order: the next larger one, however placed
            // Clusters 0, 4, 2 in a left-to-right run ending at 6 get the ends 2, 6, 4.
            for (std::size_t i = 0; i < clusters.size(); ++i) {
                ends[i] = run.end;
                for (const Cluster& other : clusters) {
                    if (other.begin > clusters[i].begin && other.begin < ends[i]) {
                        ends[i] = other.begin;
                    }
                }
            }
        }
        for (std::size_t c = 0; c < clusters.size(); ++c) {
            const Cluster& cluster = clusters[c];
            const std::uint32_t end = ends[c];
            // The caret's places inside the cluster share its width evenly.
            const auto first = std::upper_bound(stops_.begin(), stops_.end(), cluster.begin);
            // A ligature over bytes 0 to 3, 12 wide, with stops 0, 1, 2 and 3 has stops 1 and 2
            // inside: three parts of 4 each. The max keeps the count from going negative should
            // `end` not lie past the cluster's start.
            const auto last = std::max(first, std::lower_bound(stops_.begin(), stops_.end(), end));
            const auto parts = static_cast<std::size_t>(last - first) + 1;
            const float share = (cluster.right - cluster.left) / static_cast<float>(parts);
            const std::size_t cells_before = cells_.size();
            for (std::size_t i = 0; i < parts; ++i) {
                const std::uint32_t from = i == 0 ? cluster.begin : *(first + static_cast<std::ptrdiff_t>(i) - 1);
                const std::uint32_t to = i + 1 == parts ? end : *(first + static_cast<std::ptrdiff_t>(i));
                const float near = static_cast<float>(i) * share;
                const float far = near + share;
                cells_.push_back(rtl ? Cell{from, to, cluster.right - far, cluster.right - near, true}
                                     : Cell{from, to, cluster.left + near, cluster.left + far, false});
            }
            if (rtl) { // visual order within the cluster too
                std::reverse(cells_.begin() + static_cast<std::ptrdiff_t>(cells_before), cells_.end());
            }
        }
    }
    // Sorted apart from `cells_`, whose screen order the edges, hit and selection rely on.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> starts(cells_.size()); // (begin, cell)
    for (std::uint32_t i = 0; i < cells_.size(); ++i) {
        starts[i] = {cells_[i].begin, i};
    }
    std::sort(starts.begin(), starts.end());
    by_position_.resize(cells_.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        by_position_[i] = starts[i].second;
    }
}

const FieldLayout::Cell* FieldLayout::cell_holding(std::uint32_t byte) const
{
    const auto after = std::upper_bound(by_position_.begin(), by_position_.end(), byte,
                                        [&](std::uint32_t at, std::uint32_t cell) { return at < cells_[cell].begin; });
    if (after == by_position_.begin()) {
        return nullptr;
    }
    const Cell& cell = cells_[*(after - 1)];
    // The nearest cell to begin at or before `byte` may end before it, where no cell covers that
    // byte.
    return byte < cell.end ? &cell : nullptr;
}

// The cell of the character before `at` (characters no glyph draws, such as
// a lone joiner, have none: the one before them then).
const FieldLayout::Cell* FieldLayout::cell_before(std::uint32_t at) const
{
    // The test comes before the decrement, so the search starts at the byte before `at` and stops
    // after byte 0 without wrapping.
    for (std::uint32_t byte = std::min(at, covered_); byte-- > 0;) {
        if (const Cell* cell = cell_holding(byte)) {
            return cell;
        }
        if (byte + 64 < at) {
            break; // a long stretch drawn as nothing: as the start
        }
    }
    return nullptr;
}

// The caret follows the character before it if that one runs the line's way, else it stands at the
// start of the character after it. Take a left-to-right line of cells 10 wide: a, b, then two
// right-to-left letters of two bytes, then c. Place 2 is drawn at 20, after b; place 4 at 30, the
// right side of the second letter; place 6 at 40, before c.
float FieldLayout::caret_x(std::uint32_t at) const
{
    const Cell* before = at > 0 ? cell_before(at) : nullptr;
    if (before == nullptr) {
        return line_start();
    }
    if (before->right_to_left == right_to_left_) {
        return before->right_to_left ? before->left : before->right;
    }
    const Cell* after = at < covered_ ? cell_holding(at) : nullptr;
    if (after == nullptr) {
        return line_end();
    }
    return after->right_to_left ? after->right : after->left;
}

// The byte positions that touch an edge, as candidates: callers must still check that one is a
// stop and is drawn there. In the line described at caret_x, the edge at 20 gives 2 (the end of b)
// and 6 (the end of the second letter), but 6 is drawn at 40.
std::vector<std::uint32_t> FieldLayout::places_at(std::size_t edge) const
{
    std::vector<std::uint32_t> places;
    if (edge > 0) {
        const Cell& left = cells_[edge - 1];
        places.push_back(left.right_to_left ? left.begin : left.end);
    }
    if (edge < cells_.size()) {
        const Cell& right = cells_[edge];
        places.push_back(right.right_to_left ? right.end : right.begin);
    }
    if (edge == 0) {
        places.push_back(right_to_left_ ? stops_.back() : stops_.front());
    }
    if (edge + 1 == edge_count()) {
        places.push_back(right_to_left_ ? stops_.front() : stops_.back());
    }
    return places;
}

namespace {
constexpr float same_x = 0.01f;
}

std::uint32_t FieldLayout::visual_step(std::uint32_t at, bool right) const
{
    if (cells_.empty()) {
        return at;
    }
    // Where the caret is now: the edge it is drawn at that has it beside.
    const float x = caret_x(at);
    std::size_t from = edge_count();
    for (std::size_t i = 0; i < edge_count(); ++i) {
        if (std::abs(edge_x(i) - x) < same_x) {
            const auto places = places_at(i);
            // A cell of no width puts two edges at the same x: the first is taken until one that
            // has `at` beside it turns up.
            if (from == edge_count() || std::find(places.begin(), places.end(), at) != places.end()) {
                from = i;
            }
        }
    }
    if (from == edge_count()) {
        return at;
    }
    for (std::size_t i = from; right ? i + 1 < edge_count() : i > 0;) {
        i = right ? i + 1 : i - 1;
        // The place drawn at this edge, else the far side of the cell crossed.
        for (const std::uint32_t place : places_at(i)) {
            if (place != at && std::binary_search(stops_.begin(), stops_.end(), place) &&
                std::abs(caret_x(place) - edge_x(i)) < same_x) {
                return place;
            }
        }
        const Cell& crossed = cells_[right ? i - 1 : i];
        // Going right leaves a left-to-right cell by its end and a right-to-left one by its
        // beginning; going left, the reverse.
        const std::uint32_t far = crossed.right_to_left == right ? crossed.begin : crossed.end;
        if (far != at && std::binary_search(stops_.begin(), stops_.end(), far)) {
            return far;
        }
    }
    return at;
}

std::uint32_t FieldLayout::hit(float x) const
{
    if (cells_.empty()) {
        return 0;
    }
    // An x on the border of two cells belongs to the right one. Left of the line the first cell is
    // taken, and past its end the last.
    const auto past = std::partition_point(cells_.begin(), cells_.end(), [x](const Cell& c) { return c.right <= x; });
    const std::size_t index =
        past == cells_.end() ? cells_.size() - 1 : static_cast<std::size_t>(past - cells_.begin());
    const Cell& cell = cells_[index];
    const bool left_half = x < (cell.left + cell.right) / 2;
    // A place drawn at the nearer edge, where there is one.
    const std::size_t edge = left_half ? index : index + 1;
    for (const std::uint32_t place : places_at(edge)) {
        if (std::binary_search(stops_.begin(), stops_.end(), place) &&
            std::abs(caret_x(place) - edge_x(edge)) < same_x) {
            return place;
        }
    }
    const std::uint32_t at = left_half != cell.right_to_left ? cell.begin : cell.end;
    // A cell's edge that is not a caret place (a mark in a face of its own)
    // goes to the nearer one of the cluster's.
    const auto after = std::lower_bound(stops_.begin(), stops_.end(), at);
    if (after == stops_.end()) {
        return stops_.empty() ? 0 : stops_.back();
    }
    if (*after == at || after == stops_.begin()) {
        return *after;
    }
    // A tie goes to the earlier stop: 6 between stops 4 and 8 gives 4.
    return at - *(after - 1) <= *after - at ? *(after - 1) : *after;
}

std::vector<FieldLayout::Span> FieldLayout::selection(std::uint32_t from, std::uint32_t to) const
{
    std::vector<Span> spans;
    if (from > to) {
        std::swap(from, to);
    }
    for (const Cell& cell : cells_) {
        // A cell partly outside the range is left out. Where directions mix, one range can give
        // several spans: bytes 0 to 4 of the line at caret_x cover 0 to 20 and 30 to 40.
        if (cell.begin < from || cell.end > to || cell.begin == cell.end) {
            continue;
        }
        // Cells come left to right, so comparing with the last span is enough; the slack absorbs
        // rounding between neighbours.
        if (!spans.empty() && spans.back().right >= cell.left - 0.01f) {
            spans.back().right = std::max(spans.back().right, cell.right);
        } else {
            spans.push_back({cell.left, cell.right});
        }
    }
    return spans;
}
