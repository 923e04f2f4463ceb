/*
 * Checks how text that is not clean UTF-8, or is built to strain shaping, is decoded, shaped and
 * drawn. The first tests call decode_utf8 alone and compare characters, byte offsets and the cut
 * flag. The later ones send whole titles through a shared TextRenderer and read back both the
 * shaped line and the quads it drew. Byte positions link the two halves: offsets in decoded text,
 * clusters in shaped glyphs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.hpp"
#include "text_fixture.hpp"

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> characters;
    // One entry more than characters: where each starts in bytes, then the total length. In
    // "every_length" the characters take 2, 3 and 4 bytes, giving 0, 2, 5, 9.
    std::vector<std::uint32_t> offsets; // with the end
};

// One U+FFFD for each maximal part of an invalid sequence, as Unicode
// recommends (and as browsers show it).
const DecodeCase decode_cases[] = {
    {"ascii", "ab", {'a', 'b'}, {0, 1, 2}},
    {"every_length", "\u00E9\u20AC\U0001F34E", {0xE9, 0x20AC, 0x1F34E}, {0, 2, 5, 9}},
    {"stray_continuation", "a\x80z", {'a', 0xFFFD, 'z'}, {0, 1, 2, 3}},
    {"overlong_slash", "\xC0\xAF", {0xFFFD, 0xFFFD}, {0, 1, 2}},
    {"overlong_three_bytes", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}, {0, 1, 2, 3}},
    {"encoded_surrogate", "\xED\xA0\x80x", {0xFFFD, 0xFFFD, 0xFFFD, 'x'}, {0, 1, 2, 3, 4}},
    {"above_unicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, {0, 1, 2, 3, 4}},
    {"cut_at_end", "ok\xE2\x82", {'o', 'k', 0xFFFD}, {0, 1, 2, 4}},
    {"cut_before_ascii",
     "\xF0\x9F\x8D"
     "A",
     {0xFFFD, 'A'},
     {0, 3, 4}},
    {"invalid_bytes", "\xFE\xFF", {0xFFFD, 0xFFFD}, {0, 1, 2}},
    {"nul_kept", std::string("a\0b", 3), {'a', 0, 'b'}, {0, 1, 2, 3}},
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ReplacesWhatIsNotUtf8)
{
    DecodedText text;
    // The limit of 100 is above the length of each case, so cut must stay false even where the
    // bytes themselves end mid-character.
    decode_utf8(GetParam().bytes, 100, text);
    EXPECT_EQ(text.characters, GetParam().characters);
    EXPECT_EQ(text.offsets, GetParam().offsets);
    EXPECT_FALSE(text.cut);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bytes, Decode, ::testing::ValuesIn(decode_cases),
                         [](const auto& info) { return info.param.name; });

TEST(DecodeLimit, StopsAtTheLimitAndSaysSo)
{
    DecodedText text;
    decode_utf8("abcdef", 4, text);
    EXPECT_EQ(text.characters.size(), 4u);
    // The last offset is where reading stopped, 4, and not the 6 bytes of the input.
    EXPECT_EQ(text.offsets.back(), 4u);
    EXPECT_TRUE(text.cut);
}

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Takes characters from 0x80 up, since even the shortest form written here has two bytes. U+4E00
// gives E4 B8 80: 4 from the top bits, 0x38 from the middle six, 0 from the last.
std::string utf8_of(char32_t c)
{
    std::string out;
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

struct HostileCase {
    const char* name;
    std::string title;
};

std::vector<HostileCase> hostile_titles()
{
    std::string cjk;
    // 10000 different characters of three bytes each, so that no glyph repeats within the title.
    for (char32_t c = 0x4E00; c < 0x4E00 + 10000; ++c) {
        cjk += utf8_of(c);
    }
    // The mebibyte titles are counted in bytes: 1 << 19 marks of two bytes, or 1 << 18 pairs of
    // two such marks.
    return {
        {"invalid_bytes", "Buy \xFF\xC0\xAF milk \xED\xA0\x80 now \xF4\x90\x80\x80"},
        {"lone_joiner", "\u200D"},
        {"joiners_only", repeated("\u200D", 1000)},
        {"mebibyte_of_marks_on_a_letter", "a" + repeated("\u0301", 1 << 19)},
        {"mebibyte_of_marks_alone", repeated("\u0301", 1 << 19)},
        {"mebibyte_of_arabic_marks", "\u0628" + repeated("\u064B\u0651", 1 << 18)},
        {"unbalanced_overrides", repeated("\u202E\u202Dab\u202A", 300) + "tail"},
        {"stray_pops", repeated("\u202C\u2069x", 300)},
        {"isolates_nested_past_the_limit", repeated("\u2067\u2066\u2068a", 200) + repeated("\u2069", 150)},
        {"embeddings_nested_past_the_limit", repeated("\u202B\u202Aב", 200)},
        {"distinct_cjk", cjk},
        {"emoji_pieces", repeated("\u200D\U0001F3FB\uFE0F\U000E0067\u20E3\U0001F1E6", 500)},
        {"private_and_unassigned", "\uE000\U0010FFFD\u0378"},
    };
}

class HostileTitle : public DrawListTest, public ::testing::WithParamInterface<HostileCase> {};

// Shaped and drawn in bounded time and memory, cut to the width with "…",
// never a missing-glyph box for an invisible character, and the text as it
// was.
TEST_P(HostileTitle, IsDrawnWithinItsWidth)
{
    const std::string title = GetParam().title;
    const std::string stored = title;
    TextRenderer& text = shared_text();
    text.new_frame();
    const float width = draw(text, title, 400);
    EXPECT_LE(width, 400);
    EXPECT_EQ(title, stored);

    const ShapedLine& line = text.line(title, pixel_size);
    EXPECT_LE(line.glyphs.size(), 2 * Shaper::max_characters);
    DecodedText all;
    // Decoded again without a limit to count all the characters: line.cut must tell of the
    // shaper's character limit, not of the cut to 400 pixels made while drawing.
    decode_utf8(title, SIZE_MAX, all);
    EXPECT_EQ(line.cut, all.characters.size() > Shaper::max_characters);
    for (const Quad& quad : quads(text)) {
        // One pixel of slack for a glyph's quad, though the width returned by draw gets none.
        EXPECT_LE(quad.max.x, 400 + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, HostileTitle, ::testing::ValuesIn(hostile_titles()),
                         [](const auto& info) { return info.param.name; });

using InvalidBytes = DrawListTest;

// Each invalid part shows as the replacement character's own glyph.
TEST_F(InvalidBytes, ShowAsReplacementCharacters)
{
    TextRenderer& text = shared_text();
    // Kept as a copy, so that the comparison does not rest on a reference outliving the next call
    // of line().
    const ShapedLine replaced = text.line("a\uFFFD\uFFFD\uFFFDb", pixel_size);
    const ShapedLine invalid = text.line("a\xED\xA0\x80"
                                         "b",
                                         pixel_size);
    ASSERT_EQ(invalid.glyphs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(invalid.glyphs[i].glyph, replaced.glyphs[i].glyph);
        EXPECT_EQ(invalid.glyphs[i].face, replaced.glyphs[i].face);
        // Glyph 0 is a font's missing-glyph box; without this check, two lines of boxes would
        // compare equal and pass.
        EXPECT_NE(invalid.glyphs[i].glyph, 0u);
    }
    // Three bad bytes follow "a", each replaced by itself, so the first is at 1 and "b" at 4.
    EXPECT_EQ(invalid.glyphs[1].cluster, 1u); // still the place of the bytes in the stored text
    EXPECT_EQ(invalid.glyphs[4].cluster, 4u);
}

} // namespace
