#include <gtest/gtest.h>
#include <hb.h>

#include <string>
#include <vector>

#include "text/font_file.hpp"
#include "text/utf8.hpp"
#include "text_fixture.hpp"

namespace {

struct TitleCase {
    const char* name;
    const char* title;
    int emoji = 0; // emoji that must each be one colour glyph
    // The title's characters in the order they show, left to right; empty
    // when that is just the title (left to right, one glyph per character
    // is not given for scripts whose glyphs merge).
    const char* visual = "";
    bool right_to_left = false;
    bool joins = false; // some glyphs must differ from the characters' own (joined, conjunct)
};

const TitleCase titles[] = {
    {"latin", "Crème brûlée for Łódź"},
    {"apple", "🍎 Apples", 1},
    {"family_and_flag", "Family 👨‍👩‍👧 dinner 🇫🇷", 2},
    {"skin_tone", "Thanks 👍🏽", 1},
    {"keycap", "Step 1️⃣ first", 1},
    {"rainbow_flag", "Parade 🏳️‍🌈", 1},
    {"text_style_heart", "I \u2764\uFE0E tea"},
    {"hebrew_with_latin", "שלום world 123", 0, "world 123 םולש", true},
    {"latin_with_hebrew", "Buy חלב now", 0, "Buy בלח now"},
    {"arabic_with_digits", "اشتر 3 تفاحات", 0, "تاحافت 3 رتشا", true, true},
    {"arabic_with_marks", "مَرْحَبًا 2025", 0, "", true, true},
    {"devanagari", "नमस्ते दुनिया", 0, "", false, true},
    {"thai", "สวัสดีครับ"},
    {"cjk", "买牛奶 牛乳を買う 우유 사기"},
};

class Title : public ::testing::TestWithParam<TitleCase> {};

// The glyphs of each run are what HarfBuzz itself makes of that run's text
// with the run's face, size, direction and script.
TEST_P(Title, RunsAreHarfBuzzsOwnShaping)
{
    const std::string title = GetParam().title;
    const float size = 12;
    TextRenderer& text = shared_text();
    const ShapedLine& line = text.line(title, size);
    ASSERT_FALSE(line.runs.empty());
    for (const ShapedRun& run : line.runs) {
        const FontFace& face = text.fonts().description(run.face);
        const auto bytes = mapped_font_file(face.file);
        hb_blob_t* blob =
            hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                           HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* hb_face = hb_face_create(blob, static_cast<unsigned>(face.index));
        hb_font_t* font = hb_font_create(hb_face);
        hb_font_set_scale(font, static_cast<int>(size * 64), static_cast<int>(size * 64));

        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, title.data(), static_cast<int>(title.size()), run.begin,
                           static_cast<int>(run.end - run.begin));
        hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, static_cast<hb_script_t>(run.script));
        hb_buffer_set_language(buffer, hb_language_get_default());
        hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES |
                                                                   (run.begin == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                                   (run.end == title.size() ? HB_BUFFER_FLAG_EOT : 0)));
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

        ASSERT_EQ(run.glyph_count, count) << face.file;
        for (unsigned i = 0; i < count; ++i) {
            const ShapedGlyph& glyph = line.glyphs[run.first_glyph + i];
            EXPECT_EQ(glyph.glyph, infos[i].codepoint) << i;
            EXPECT_EQ(glyph.cluster, infos[i].cluster) << i;
            EXPECT_FLOAT_EQ(glyph.advance, positions[i].x_advance / 64.0f) << i;
            EXPECT_FLOAT_EQ(glyph.y, positions[i].y_offset / 64.0f) << i;
        }
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
        hb_face_destroy(hb_face);
        hb_blob_destroy(blob);
    }
}

// Left to right on screen: pen positions only grow, runs follow each other,
// and the characters come in the order the script shows them.
TEST_P(Title, GlyphsAreInVisualOrder)
{
    const std::string title = GetParam().title;
    const ShapedLine& line = shared_text().line(title, 12);
    EXPECT_EQ(line.right_to_left, GetParam().right_to_left);
    float pen = 0;
    for (const ShapedRun& run : line.runs) {
        EXPECT_FLOAT_EQ(run.x, pen);
        pen += run.width;
    }
    EXPECT_FLOAT_EQ(line.advance, pen);

    const std::string expected = *GetParam().visual ? GetParam().visual : "";
    if (expected.empty()) {
        return;
    }
    std::string shown;
    for (const ShapedGlyph& glyph : line.glyphs) {
        std::size_t end = glyph.cluster + 1;
        while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) {
            ++end;
        }
        shown += title.substr(glyph.cluster, end - glyph.cluster);
    }
    EXPECT_EQ(shown, expected);
}

// Every glyph is a real one (never the missing-glyph box), emoji are one
// colour glyph each, and joining scripts are joined.
TEST_P(Title, EmojiAreColourGlyphsAndNothingIsMissing)
{
    const std::string title = GetParam().title;
    TextRenderer& text = shared_text();
    text.new_frame();
    const ShapedLine& line = text.line(title, 12);
    int colour = 0;
    int own_shape = 0;
    int letters = 0;
    for (const ShapedGlyph& glyph : line.glyphs) {
        EXPECT_NE(glyph.glyph, 0u) << "missing glyph at byte " << glyph.cluster;
        const AtlasGlyph* placed = text.place(glyph, 12);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->colour, text.fonts().colour(glyph.face));
        colour += placed->colour;

        // Letters of joining scripts start with these bytes (U+0600 to U+0FFF).
        const auto lead = static_cast<unsigned char>(title[glyph.cluster]);
        if (lead >= 0xD8 && lead <= 0xE0) {
            DecodedText character;
            decode_utf8(std::string_view(title).substr(glyph.cluster), 1, character);
            hb_codepoint_t nominal = 0;
            hb_font_get_nominal_glyph(text.fonts().shaping_font(glyph.face, 12), character.characters[0], &nominal);
            ++letters;
            own_shape += nominal == glyph.glyph;
        }
    }
    EXPECT_EQ(colour, GetParam().emoji);
    if (GetParam().joins) {
        EXPECT_LT(own_shape, letters);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Title, ::testing::ValuesIn(titles), [](const auto& info) { return info.param.name; });

struct InvisibleCase {
    const char* name;
    const char* title;
    int quads; // the visible characters
};

const InvisibleCase invisible[] = {
    {"zero_width_joiner", "a\u200Db", 2},
    {"lone_joiner", "\u200D", 0},
    {"variation_selectors", "\uFE0Fa\uFE0E\uFE0F", 1},
    {"soft_hyphen_and_word_joiner", "a\u00AD\u2060b", 2},
    {"bidi_overrides", "\u202Eabc\u202C", 3},
    {"bidi_isolates", "x\u2067y\u2069\u2066z\u2069\u2068", 3},
    {"marks", "\u200E\u200F", 0},
    {"control_characters", "tab\there\n\r\x7F", 7},
    {"byte_order_mark", "\uFEFFok", 2},
};

class Invisible : public DrawListTest, public ::testing::WithParamInterface<InvisibleCase> {};

// Invisible characters draw nothing: no box, no space.
TEST_P(Invisible, DrawNothing)
{
    TextRenderer& text = shared_text();
    text.new_frame();
    draw(text, GetParam().title);
    EXPECT_EQ(static_cast<int>(quads(text).size()), GetParam().quads);
    for (const ShapedGlyph& glyph : text.line(GetParam().title, pixel_size).glyphs) {
        EXPECT_NE(glyph.glyph, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, Invisible, ::testing::ValuesIn(invisible),
                         [](const auto& info) { return info.param.name; });

} // namespace
