#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_fixture.hpp"

namespace {

std::string cjk_line(char32_t first, int count)
{
    std::string out;
    for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

class AtlasCap : public DrawListTest {
  protected:
    // Draws `lines` as one frame and checks that every quad of the frame
    // shows its own glyph's pixels, as FreeType draws them, at the end of
    // the frame, after whatever the frame evicted. Returns the glyphs drawn.
    int draw_frame(TextRenderer& text, const std::vector<std::string>& lines)
    {
        text.new_frame();
        clear();
        for (const std::string& line : lines) {
            draw(text, line);
        }
        const auto drawn = quads(text);
        std::size_t next = 0;
        for (const std::string& line : lines) {
            for (const ShapedGlyph& glyph : text.line(line, pixel_size).glyphs) {
                const GlyphBitmap bitmap = bitmap_of(text, glyph, pixel_size);
                if (bitmap.width == 0) {
                    continue;
                }
                if (next == drawn.size()) {
                    ADD_FAILURE() << "glyph " << glyph.glyph << " not drawn";
                    return static_cast<int>(next);
                }
                EXPECT_TRUE(shows(text, drawn[next], bitmap)) << "glyph " << glyph.glyph;
                ++next;
            }
        }
        EXPECT_EQ(next, drawn.size());
        return static_cast<int>(next);
    }
};

// 10,000 different characters, 500 a frame in rows of 25: the atlas keeps
// its size, evicts what earlier frames drew, and every glyph of every frame
// is drawn with its own pixels.
TEST_F(AtlasCap, TenThousandCharactersKeepTheAtlasInItsSize)
{
    TextRenderer text;
    const int size = text.atlas().size();
    const std::uint32_t* pixels = text.atlas().pixels();
    for (int frame = 0; frame < 20; ++frame) {
        std::vector<std::string> lines;
        for (int row = 0; row < 20; ++row) {
            lines.push_back(cjk_line(0x4E00 + static_cast<char32_t>(frame * 500 + row * 25), 25));
        }
        EXPECT_EQ(draw_frame(text, lines), 500);
        EXPECT_EQ(text.atlas().size(), size);
        EXPECT_EQ(text.atlas().pixels(), pixels);
    }
    EXPECT_GT(text.atlas().evicted(), 0u);
    EXPECT_LT(text.atlas().glyph_count(), 10000u);

    // Back to the first characters: drawn again, correctly, after eviction.
    draw_frame(text, {cjk_line(0x4E00, 25)});
}

// Redrawing the same rows frame after frame draws nothing new and keeps
// them where they are.
TEST_F(AtlasCap, SameRowsStayPut)
{
    TextRenderer text;
    const std::vector<std::string> rows = {"Buy milk", "Family 👨‍👩‍👧 dinner 🇫🇷", "שלום world 123"};
    draw_frame(text, rows);
    text.atlas().take_changes();
    const auto first = quads(text);
    draw_frame(text, rows);
    EXPECT_FALSE(text.atlas().take_changes()); // nothing to upload
    const auto second = quads(text);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].atlas_x, second[i].atlas_x);
        EXPECT_EQ(first[i].atlas_y, second[i].atlas_y);
    }
}

// A frame that needs more than the whole atlas draws what fits, correctly,
// and leaves out the rest rather than overwrite glyphs already drawn.
TEST_F(AtlasCap, FrameLargerThanTheAtlasLeavesGlyphsOut)
{
    TextRenderer text(desktop_fonts(), 64);
    text.new_frame();
    const std::string line = cjk_line(0x6000, 100);
    draw(text, line);
    const auto drawn = quads(text);
    EXPECT_GT(drawn.size(), 0u);
    EXPECT_LT(drawn.size(), 100u);
    for (const Quad& quad : drawn) {
        bool matches_one = false;
        for (const ShapedGlyph& glyph : text.line(line, pixel_size).glyphs) {
            matches_one = matches_one || shows(text, quad, bitmap_of(text, glyph, pixel_size));
        }
        EXPECT_TRUE(matches_one);
    }

    // The next frame draws the rest.
    text.new_frame();
    clear();
    draw(text, cjk_line(0x6000 + 90, 10));
    EXPECT_EQ(quads(text).size(), 10u);
}

// What changed is reported once, as the rectangle to upload.
TEST(AtlasChanges, ReportTheRegionOfNewGlyphs)
{
    GlyphAtlas atlas(256);
    const auto everything = atlas.take_changes(); // the first upload: all of it
    ASSERT_TRUE(everything);
    EXPECT_EQ(everything->x1 - everything->x0, 256);
    EXPECT_FALSE(atlas.take_changes());

    GlyphBitmap bitmap{10, 12, 0, 10, false, std::vector<std::uint32_t>(120, 0xFFFFFFFF)};
    atlas.new_frame();
    const AtlasGlyph* glyph = atlas.add(1, bitmap);
    ASSERT_TRUE(glyph);
    const auto changed = atlas.take_changes();
    ASSERT_TRUE(changed);
    EXPECT_LE(changed->x0, glyph->x);
    EXPECT_LE(changed->y0, glyph->y);
    EXPECT_GE(changed->x1, glyph->x + 10);
    EXPECT_GE(changed->y1, glyph->y + 12);
    EXPECT_FALSE(atlas.take_changes());
    EXPECT_EQ(atlas.find(1), glyph);
}

// Shelves freed by eviction are joined again, so a tall glyph finds room
// after many short ones have gone.
TEST(AtlasEviction, JoinsFreedShelvesForTallerGlyphs)
{
    GlyphAtlas atlas(64);
    GlyphBitmap small{60, 6, 0, 0, false, std::vector<std::uint32_t>(360, 0xFFFFFFFF)};
    std::uint64_t key = 0;
    atlas.new_frame();
    while (atlas.add(++key, small)) {
    }
    EXPECT_EQ(atlas.evicted(), 0u); // nothing of this frame is evicted
    atlas.new_frame();
    GlyphBitmap tall{60, 60, 0, 0, false, std::vector<std::uint32_t>(3600, 0xFF0000FF)};
    const AtlasGlyph* placed = atlas.add(9999, tall);
    ASSERT_TRUE(placed);
    EXPECT_GT(atlas.evicted(), 0u);
    EXPECT_EQ(atlas.find(1), nullptr);
}

} // namespace
