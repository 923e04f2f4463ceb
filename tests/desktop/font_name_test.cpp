#include <gtest/gtest.h>

#include "desktop/font_name.hpp"

namespace {

struct Named {
    const char* text;
    std::optional<FontName> expected;
};

FontName font(const char* family, double size, int weight = 400, bool italic = false, bool pixels = false)
{
    return {family, weight, italic, size, pixels};
}

// As GNOME, Xfce and MATE write them (Pango), and as KDE does (Qt).
const Named desktop_fonts[] = {
    {"Cantarell 11", font("Cantarell", 11)},
    {"DejaVu Serif 13", font("DejaVu Serif", 13)},
    {"Noto Sans CJK JP 10", font("Noto Sans CJK JP", 10)},
    {"DejaVu Serif Bold Italic 13", font("DejaVu Serif", 13, 700, true)},
    {"Ubuntu Semi-Bold 11", font("Ubuntu", 11, 600)},
    {"  Sans   10  ", font("Sans", 10)},
    {"Sans, 10", font("Sans", 10)},
    {"Cantarell, Noto Sans 11", font("Cantarell", 11)},
    {"Monospace 12px", font("Monospace", 12, 400, false, true)},
    {"Sans 10.5", font("Sans", 10.5)},
    {"Noto Sans,10,-1,5,50,0,0,0,0,0", font("Noto Sans", 10)},
    {"Noto Sans,11,-1,5,75,1,0,0,0,0", font("Noto Sans", 11, 700, true)},
    {"Noto Sans,10,-1,5,700,0,0,0,0,0,0,0,0,0,0,1", font("Noto Sans", 10, 700)},
    {"Hack,-1,14,5,50,0,0,0,0,0", font("Hack", 14, 400, false, true)},
};

// What a typo or a hostile setting gives: a family at the default size,
// or nothing when no family can be made out.
const Named odd_fonts[] = {
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"12", std::nullopt},
    {"Bold 12", std::nullopt},
    {",10,-1", std::nullopt},
    {"Sans 0", font("Sans", 10)},
    {"Sans 100000", font("Sans", 10)},
    {"Sans -3", font("Sans", 10)},
    {"Sans nan", font("Sans nan", 10)},
    {"Sans,1e309,-1", font("Sans", 10)},
};

TEST(FontName, ReadsWhatDesktopsWrite)
{
    for (const auto& [text, expected] : desktop_fonts) {
        EXPECT_EQ(read_font_name(text), expected) << text;
    }
}

TEST(FontName, ReadsOddSettingsSafely)
{
    for (const auto& [text, expected] : odd_fonts) {
        EXPECT_EQ(read_font_name(text), expected) << '"' << text << '"';
    }
}

} // namespace
