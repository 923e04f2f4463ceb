#include "field/field_layout.hpp"

#include <algorithm>
#include <numeric>

namespace {

struct Cluster {
    std::uint32_t begin = 0;
    float left = 0;
    float right = 0;
};

} // namespace

FieldLayout::FieldLayout(const ShapedLine& line, const std::vector<std::uint32_t>& stops)
    : stops_(stops), width_(line.advance), right_to_left_(line.right_to_left)
{
    std::vector<Cluster> clusters;
    for (const ShapedRun& run : line.runs) {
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
        const bool rtl = run.level % 2 == 1;
        // Each cluster ends where the next in logical order begins.
        std::vector<std::uint32_t> begins;
        for (const Cluster& c : clusters) {
            begins.push_back(c.begin);
        }
        std::sort(begins.begin(), begins.end());
        for (const Cluster& c : clusters) {
            const auto next = std::upper_bound(begins.begin(), begins.end(), c.begin);
            const std::uint32_t end = next == begins.end() ? run.end : *next;
            // The caret's places inside the cluster share its width evenly.
            const auto first = std::upper_bound(stops_.begin(), stops_.end(), c.begin);
            const auto last = std::lower_bound(stops_.begin(), stops_.end(), end);
            std::vector<std::uint32_t> edges{c.begin};
            edges.insert(edges.end(), first, std::max(first, last));
            edges.push_back(end);
            const float share = (c.right - c.left) / static_cast<float>(edges.size() - 1);
            const std::size_t cells_before = cells_.size();
            for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
                const float near = static_cast<float>(i) * share;
                const float far = near + share;
                cells_.push_back(rtl ? Cell{edges[i], edges[i + 1], c.right - far, c.right - near, true}
                                     : Cell{edges[i], edges[i + 1], c.left + near, c.left + far, false});
            }
            if (rtl) { // visual order within the cluster too
                std::reverse(cells_.begin() + static_cast<std::ptrdiff_t>(cells_before), cells_.end());
            }
        }
    }
    by_position_.resize(cells_.size());
    std::iota(by_position_.begin(), by_position_.end(), 0);
    std::stable_sort(by_position_.begin(), by_position_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return cells_[a].begin < cells_[b].begin; });
}

const FieldLayout::Cell* FieldLayout::cell_holding(std::uint32_t byte) const
{
    const auto after = std::upper_bound(by_position_.begin(), by_position_.end(), byte,
                                        [&](std::uint32_t at, std::uint32_t cell) { return at < cells_[cell].begin; });
    if (after == by_position_.begin()) {
        return nullptr;
    }
    const Cell& cell = cells_[*(after - 1)];
    return byte < cell.end ? &cell : nullptr;
}

float FieldLayout::caret_x(std::uint32_t at) const
{
    if (at > 0 && at <= covered_) {
        // The character before: the last cell that starts before `at`
        // (characters no glyph draws, such as a lone joiner, have none).
        for (std::uint32_t byte = at; byte-- > 0;) {
            if (const Cell* cell = cell_holding(byte)) {
                return cell->right_to_left ? cell->left : cell->right;
            }
            if (byte + 64 < at) {
                break; // a long stretch of nothing drawn: treat as the start
            }
        }
    }
    if (at < covered_) {
        if (const Cell* cell = cell_holding(at)) {
            return cell->right_to_left ? cell->right : cell->left;
        }
    }
    if (at == 0 || cells_.empty()) {
        return right_to_left_ ? width_ : 0;
    }
    return right_to_left_ ? 0 : width_; // past what was shaped
}

std::uint32_t FieldLayout::hit(float x) const
{
    if (cells_.empty()) {
        return 0;
    }
    const auto past = std::partition_point(cells_.begin(), cells_.end(), [x](const Cell& c) { return c.right <= x; });
    const Cell& cell = past == cells_.end() ? cells_.back() : *past;
    const bool first_half = cell.right_to_left ? x > (cell.left + cell.right) / 2 : x < (cell.left + cell.right) / 2;
    const std::uint32_t at = first_half ? cell.begin : cell.end;
    // A cell's edge that is not a caret place (a mark in a face of its own)
    // goes to the nearer one of the cluster's.
    const auto after = std::lower_bound(stops_.begin(), stops_.end(), at);
    if (after == stops_.end()) {
        return stops_.empty() ? 0 : stops_.back();
    }
    if (*after == at || after == stops_.begin()) {
        return *after;
    }
    return at - *(after - 1) <= *after - at ? *(after - 1) : *after;
}

std::vector<FieldLayout::Span> FieldLayout::selection(std::uint32_t from, std::uint32_t to) const
{
    std::vector<Span> spans;
    if (from > to) {
        std::swap(from, to);
    }
    for (const Cell& cell : cells_) {
        if (cell.begin < from || cell.end > to || cell.begin == cell.end) {
            continue;
        }
        if (!spans.empty() && spans.back().right >= cell.left - 0.01f) {
            spans.back().right = std::max(spans.back().right, cell.right);
        } else {
            spans.push_back({cell.left, cell.right});
        }
    }
    return spans;
}
