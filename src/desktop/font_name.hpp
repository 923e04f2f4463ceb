#pragma once

#include <optional>
#include <string>
#include <string_view>

// The interface font a desktop names: a family, a weight and slant, and a
// size in points (or, rarely, in pixels).
struct FontName {
    std::string family;
    int weight = 400; // CSS's scale: 400 regular, 700 bold
    bool italic = false;
    double size = 10;
    bool size_in_pixels = false;

    bool operator==(const FontName&) const = default;
};

// Reads the two forms desktops write: GTK's (Pango's) "DejaVu Serif Bold 13",
// a family list, style words, then the size; and KDE's (Qt's)
// "Noto Sans,10,-1,5,50,0,0,0,0,0", fields split by commas. Nothing when
// no family can be made out; a missing or absurd size leaves 10 points.
std::optional<FontName> read_font_name(std::string_view text);
