// The caret, the point under the mouse and the selection on a shaped line,
// checked against HarfBuzz's own clusters as the shaper placed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "field/field_layout.hpp"
#include "field/text_boundaries.hpp"
#include "text/text_fixture.hpp"

namespace {

constexpr float size = 16;

// Each cluster's extent on the line, from the glyphs alone: pens summed
// over the whole line in visual order, and the direction of its run.
struct ClusterBox {
    float left = 1e9f;
    float right = -1e9f;
    bool right_to_left = false;
};

std::map<std::uint32_t, ClusterBox> cluster_boxes(const ShapedLine& line)
{
    std::map<std::uint32_t, ClusterBox> boxes;
    float pen = 0;
    for (const ShapedRun& run : line.runs) {
        for (std::uint32_t g = run.first_glyph; g < run.first_glyph + run.glyph_count; ++g) {
            ClusterBox& box = boxes[line.glyphs[g].cluster];
            box.left = std::min(box.left, pen);
            pen += line.glyphs[g].advance;
            box.right = std::max(box.right, pen);
            box.right_to_left = run.level % 2 == 1;
        }
    }
    return boxes;
}

struct LayoutCase {
    const char* name;
    std::string text;
};

const LayoutCase layout_cases[] = {
    {"latin", "Buy flour"},
    {"hebrew_latin_digits", "\u05E9\u05DC\u05D5\u05DD Apples 123 \u05D5\u05E2\u05D5\u05D3"},
    {"arabic_with_marks", "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 2025"},
    {"devanagari", "\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E"},
    {"emoji_family", "Family \U0001F468\u200D\U0001F469\u200D\U0001F467 dinner"},
    {"mixed", "\u05E9\u05DC\u05D5\u05DD Apples \U0001F34E \u0627\u0634\u062A\u0631"},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {
  protected:
    const ShapedLine& line() { return shared_text().line(GetParam().text, size); }
};

// The caret stands where GTK's entry draws its strong cursor: at the
// trailing edge of the cluster before it when that runs the paragraph's way,
// else at the leading edge of the one after it (the line's end after the
// last); at the start, the line's start. Inside a cluster of several caret
// places (a ligature), evenly between its edges.
TEST_P(Layout, TheCaretStandsWhereGtkDrawsItsStrongCursor)
{
    const std::string& text = GetParam().text;
    const TextBoundaries bounds = find_boundaries(text);
    const FieldLayout layout(line(), bounds.stops);
    const auto boxes = cluster_boxes(line());
    ASSERT_FALSE(boxes.empty());
    const bool rtl = line().right_to_left;
    for (const std::uint32_t stop : bounds.stops) {
        SCOPED_TRACE("caret at byte " + std::to_string(stop));
        const float x = layout.caret_x(stop);
        if (stop == 0) {
            EXPECT_FLOAT_EQ(x, rtl ? line().advance : 0);
            continue;
        }
        const auto holder = std::prev(boxes.upper_bound(stop - 1)); // the cluster before the caret
        const auto next = std::next(holder);
        const std::uint32_t end = next == boxes.end() ? static_cast<std::uint32_t>(text.size()) : next->first;
        const ClusterBox& box = holder->second;
        if (stop != end) {
            EXPECT_GT(x, box.left - 0.01f);
            EXPECT_LT(x, box.right + 0.01f);
        } else if (box.right_to_left == rtl) {
            EXPECT_NEAR(x, box.right_to_left ? box.left : box.right, 0.01f);
        } else if (next == boxes.end()) {
            EXPECT_NEAR(x, rtl ? 0 : line().advance, 0.01f);
        } else {
            EXPECT_NEAR(x, next->second.right_to_left ? next->second.right : next->second.left, 0.01f);
        }
    }
}

// Right from the line's left end walks every caret place, each further
// right on screen, to its right end; Left walks back the same way.
TEST_P(Layout, ArrowsWalkTheLineOnScreen)
{
    const TextBoundaries bounds = find_boundaries(GetParam().text);
    const FieldLayout layout(line(), bounds.stops);
    std::uint32_t at = layout.hit(-10);
    std::vector<std::uint32_t> walked{at};
    for (std::size_t i = 0; i < bounds.stops.size() + 2; ++i) {
        const std::uint32_t next = layout.visual_step(at, true);
        if (next == at) {
            break;
        }
        EXPECT_GT(layout.caret_x(next), layout.caret_x(at) - 0.01f) << "from byte " << at << " to " << next;
        walked.push_back(at = next);
    }
    EXPECT_NEAR(layout.caret_x(at), line().advance, 0.01f) << "the right end";
    std::vector<std::uint32_t> sorted = walked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, bounds.stops) << "each place once";
    for (std::size_t i = walked.size() - 1; i-- > 0;) {
        at = layout.visual_step(at, false);
        EXPECT_EQ(at, walked[i]);
    }
}

// A click on either half of each cluster puts the caret before or after it,
// in the cluster's own direction; past the line's ends, at the end there.
TEST_P(Layout, APointFindsTheNearestEdgeOfTheClusterUnderIt)
{
    const TextBoundaries bounds = find_boundaries(GetParam().text);
    const FieldLayout layout(line(), bounds.stops);
    for (const FieldLayout::Cell& cell : layout.cells()) {
        if (cell.right - cell.left < 2 || !bounds.is_stop(cell.begin) || !bounds.is_stop(cell.end)) {
            continue;
        }
        // The place before or after the cluster, whichever is nearer in its
        // direction, or else the one whose caret is drawn at that edge.
        const float quarter = (cell.right - cell.left) / 4;
        const std::uint32_t on_left = layout.hit(cell.left + quarter);
        const std::uint32_t on_right = layout.hit(cell.right - quarter);
        EXPECT_TRUE(on_left == (cell.right_to_left ? cell.end : cell.begin) ||
                    std::abs(layout.caret_x(on_left) - cell.left) < 0.01f)
            << "cell at byte " << cell.begin << " gave " << on_left;
        EXPECT_TRUE(on_right == (cell.right_to_left ? cell.begin : cell.end) ||
                    std::abs(layout.caret_x(on_right) - cell.right) < 0.01f)
            << "cell at byte " << cell.begin << " gave " << on_right;
    }
    // Past the line's ends, the place whose caret is drawn at that end.
    EXPECT_NEAR(layout.caret_x(layout.hit(-50)), 0, 0.01f);
    EXPECT_NEAR(layout.caret_x(layout.hit(line().advance + 50)), line().advance, 0.01f);
}

// Wherever a click lands, the caret goes to a place it can stand at: never
// inside an emoji sequence or a conjunct.
TEST_P(Layout, EveryPointFindsACaretPlace)
{
    const TextBoundaries bounds = find_boundaries(GetParam().text);
    const FieldLayout layout(line(), bounds.stops);
    for (float x = -2; x < line().advance + 2; x += 0.5f) {
        ASSERT_TRUE(bounds.is_stop(layout.hit(x))) << x;
    }
}

// In "abc אבג", shown "abc גבא", Right from after the space steps over
// ג, ב and א one by one to the line's end, which is the text's end.
TEST(LayoutDirection, RightStepsThroughARightToLeftRunInALeftToRightLine)
{
    const std::string text = "abc \u05D0\u05D1\u05D2";
    const TextBoundaries bounds = find_boundaries(text);
    const FieldLayout layout(shared_text().line(text, size), bounds.stops);
    std::vector<std::uint32_t> walked{4};
    for (int i = 0; i < 3; ++i) {
        walked.push_back(layout.visual_step(walked.back(), true));
    }
    EXPECT_EQ(walked, (std::vector<std::uint32_t>{4, 8, 6, 10}));
}

INSTANTIATE_TEST_SUITE_P(Scripts, Layout, ::testing::ValuesIn(layout_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// In one direction the caret moves one way only, start to end.
TEST(LayoutDirection, CaretPlacesRunLeftToRightInLatinAndRightToLeftInHebrew)
{
    for (const auto& [text, right_to_left] : {std::pair<std::string, bool>{"Buy flour", false},
                                              {"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", true}}) {
        const TextBoundaries bounds = find_boundaries(text);
        const ShapedLine& line = shared_text().line(text, size);
        const FieldLayout layout(line, bounds.stops);
        EXPECT_FLOAT_EQ(layout.caret_x(0), right_to_left ? line.advance : 0);
        EXPECT_FLOAT_EQ(layout.caret_x(bounds.size()), right_to_left ? 0 : line.advance);
        for (std::size_t i = 1; i < bounds.stops.size(); ++i) {
            const float before = layout.caret_x(bounds.stops[i - 1]);
            const float after = layout.caret_x(bounds.stops[i]);
            EXPECT_TRUE(right_to_left ? after < before : after > before) << text << " at " << bounds.stops[i];
        }
    }
}

struct SelectionCase {
    const char* name;
    std::string text;
    std::uint32_t from;
    std::uint32_t to;
    std::size_t rectangles;
};

// "ab אב cd" shows as "ab בא cd": selecting "b א" takes b and the space,
// then skips ב to take א.
const SelectionCase selection_cases[] = {
    {"latin", "Buy flour", 4, 9, 1},
    {"all_of_mixed", "ab \u05D0\u05D1 cd", 0, 10, 1},
    {"across_a_change_of_direction", "ab \u05D0\u05D1 cd", 1, 5, 2},
    {"hebrew_only", "\u05E9\u05DC\u05D5\u05DD", 2, 6, 1},
    {"latin_inside_hebrew", "\u05D0\u05D1 xy \u05D2\u05D3", 2, 6, 2},
    {"nothing", "abc", 2, 2, 0},
};

class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, CoversExactlyTheSelectedClustersInAsFewRectanglesAsItTakes)
{
    const SelectionCase& c = GetParam();
    const TextBoundaries bounds = find_boundaries(c.text);
    const ShapedLine& line = shared_text().line(c.text, size);
    const FieldLayout layout(line, bounds.stops);
    const auto spans = layout.selection(c.from, c.to);
    EXPECT_EQ(spans.size(), c.rectangles);
    EXPECT_EQ(layout.selection(c.to, c.from), spans) << "either way round";
    // Each selected cluster's glyphs lie inside one rectangle, each other
    // cluster's outside all.
    for (const auto& [cluster, box] : cluster_boxes(line)) {
        const bool selected = cluster >= c.from && cluster < c.to;
        const float middle = (box.left + box.right) / 2;
        const bool covered = std::any_of(spans.begin(), spans.end(), [&](const FieldLayout::Span& span) {
            return middle > span.left && middle < span.right;
        });
        EXPECT_EQ(covered, selected) << "cluster at byte " << cluster;
    }
    for (std::size_t i = 1; i < spans.size(); ++i) {
        EXPECT_LT(spans[i - 1].right, spans[i].left) << "left to right, apart";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Selection, ::testing::ValuesIn(selection_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
