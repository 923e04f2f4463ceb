#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "text/line_cache.hpp"
#include "text_fixture.hpp"

namespace {

using DrawLine = DrawListTest;

const ImU32 text_colour = IM_COL32(200, 100, 50, 255);

// True when `quad` shows the "…" glyph.
bool is_ellipsis(TextRenderer& text, const Quad& quad, float size)
{
    const ShapedLine& ellipsis = text.ellipsis(size);
    EXPECT_EQ(ellipsis.glyphs.size(), 1u);
    const AtlasGlyph* glyph = text.place(ellipsis.glyphs[0], size);
    return glyph && glyph->x == quad.atlas_x && glyph->y == quad.atlas_y;
}

TEST_F(DrawLine, ShortTitleIsDrawnWhole)
{
    TextRenderer& text = shared_text();
    text.new_frame();
    const float width = draw(text, "Buy milk", 500, {10, 20});
    EXPECT_FLOAT_EQ(width, text.line("Buy milk", pixel_size).advance);
    const auto drawn = quads(text);
    ASSERT_EQ(drawn.size(), 7u); // the space draws nothing
    for (const Quad& quad : drawn) {
        EXPECT_EQ(quad.colour, text_colour);
        EXPECT_GE(quad.min.x, 10);
        EXPECT_LE(quad.max.x, 10 + width + 1);
        EXPECT_GE(quad.min.y, 20);
        EXPECT_LE(quad.max.y, 20 + text.line("Buy milk", pixel_size).ascent + 4);
    }
    // Left to right and on one baseline: "B" and "u" share no pixels.
    EXPECT_LE(drawn[0].max.x, drawn[1].min.x + 1);
}

TEST_F(DrawLine, ColourGlyphsAreNotTinted)
{
    TextRenderer& text = shared_text();
    text.new_frame();
    draw(text, "🍎 Apples", 500, {0, 0}, IM_COL32(200, 100, 50, 128));
    const auto drawn = quads(text);
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn[0].colour, IM_COL32(255, 255, 255, 128)); // the apple, in the text's transparency
    EXPECT_EQ(drawn[1].colour, IM_COL32(200, 100, 50, 128));
}

// A long title is cut at a character, "…" at its end, all within the width.
TEST_F(DrawLine, LongTitleEndsWithEllipsisWithinTheWidth)
{
    TextRenderer& text = shared_text();
    text.new_frame();
    const std::string title = "Call the plumber about the dripping kitchen tap before the weekend";
    const float width = draw(text, title, 120);
    EXPECT_LE(width, 120);
    EXPECT_GT(width, 100); // no more cut than needed
    const auto drawn = quads(text);
    ASSERT_GE(drawn.size(), 2u);
    const auto right_most =
        std::max_element(drawn.begin(), drawn.end(), [](const Quad& a, const Quad& b) { return a.min.x < b.min.x; });
    EXPECT_TRUE(is_ellipsis(text, *right_most, pixel_size));
    for (const Quad& quad : drawn) {
        EXPECT_LE(quad.max.x, 121);
    }
}

// Right to left, the line is cut at its logical end, which is on the left:
// "…" comes first and the start of the title stays at the right.
TEST_F(DrawLine, RightToLeftTitleIsCutOnTheLeft)
{
    TextRenderer& text = shared_text();
    text.new_frame();
    const std::string title = "לקנות חלב ולחם ביום ראשון בבוקר לפני העבודה";
    const ShapedLine& line = text.line(title, pixel_size);
    ASSERT_TRUE(line.right_to_left);
    const ShapedGlyph first_letter = line.glyphs.back(); // right-most: the title's first letter
    ASSERT_EQ(first_letter.cluster, 0u);
    const float width = draw(text, title, 100);
    EXPECT_LE(width, 100);
    const auto drawn = quads(text);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_TRUE(is_ellipsis(text, drawn.front(), pixel_size));
    const AtlasGlyph* placed = text.place(first_letter, pixel_size);
    ASSERT_TRUE(placed);
    EXPECT_EQ(drawn.back().atlas_x, placed->x);
    EXPECT_EQ(drawn.back().atlas_y, placed->y);
}

// Cut, a title shows the part before the cut shaped on its own: an Arabic
// letter before "…" takes its word-final form, not the joining form it had
// inside the word. The quads are those of that part drawn alone, with "…"
// first (right to left).
TEST_F(DrawLine, CutTitleIsItsBeginningShapedAlone)
{
    TextRenderer& text = shared_text();
    std::vector<DrawnLine> drawn_lines;
    text.drawn_lines = &drawn_lines;
    text.new_frame();
    const std::string title = "اشتر الحليب والخبز والبيض من السوق قبل المساء";
    draw(text, title, 90);
    text.drawn_lines = nullptr;
    ASSERT_EQ(drawn_lines.size(), 1u);
    const std::string seen = drawn_lines[0].text;
    ASSERT_TRUE(seen.ends_with("\u2026"));
    const std::string part = seen.substr(0, seen.size() - std::string("\u2026").size());
    ASSERT_TRUE(title.starts_with(part));
    ASSERT_FALSE(part.ends_with(' ')); // cut inside a word, where the forms differ
    const auto cut = quads(text);

    clear();
    draw(text, part);
    const auto alone = quads(text);
    ASSERT_EQ(cut.size(), alone.size() + 1);
    EXPECT_TRUE(is_ellipsis(text, cut.front(), pixel_size));
    for (std::size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(cut[i + 1].atlas_x, alone[i].atlas_x) << i;
        EXPECT_EQ(cut[i + 1].atlas_y, alone[i].atlas_y) << i;
        // Placed as when drawn alone, after "…" (to the pixel it rounds to).
        EXPECT_NEAR(cut[i + 1].min.x - cut[1].min.x, alone[i].min.x - alone[0].min.x, 1.0f) << i;
    }
}

// A title drawn again is not shaped again: the cache hands back the same line.
TEST_F(DrawLine, DrawnAgainFromTheCache)
{
    TextRenderer& text = shared_text();
    text.new_frame();
    draw(text, "Water the plants");
    const std::size_t lines = text.lines().size();
    const ShapedLine* first = &text.line("Water the plants", pixel_size);
    draw(text, "Water the plants");
    EXPECT_EQ(text.lines().size(), lines);
    EXPECT_EQ(&text.line("Water the plants", pixel_size), first);
    EXPECT_NE(&text.line("Water the plants", pixel_size + 1), first); // another size, another line
}

TEST(LineCacheBudget, ForgetsTheLeastRecentlyUsedBeyondItsBudget)
{
    LineCache cache(40000);
    ShapedLine line;
    line.glyphs.resize(100);
    cache.add("first", 768, line);
    for (int i = 0; i < 100; ++i) {
        cache.add("title " + std::to_string(i), 768, line);
        ASSERT_TRUE(cache.find("first", 768)); // used every time: kept
        EXPECT_LE(cache.bytes(), 40000u);
    }
    EXPECT_LT(cache.size(), 20u);
    EXPECT_FALSE(cache.find("title 0", 768));
    EXPECT_TRUE(cache.find("title 99", 768));
}

} // namespace
