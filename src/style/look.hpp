#pragma once

#include <string>

#include "desktop/colour_scheme.hpp"
#include "desktop/desktop_settings.hpp"
#include "desktop/font_name.hpp"

// How the window looks and behaves on this desktop: the desktop's settings
// resolved, with GTK's defaults where it says nothing, for a screen of
// `scale` pixels per point. What every frame is drawn with.
struct Look {
    ColourScheme scheme = ColourScheme::light;
    bool high_contrast = false;
    float scale = 1;       // screen pixels per point of edges, padding and spacing
    FontName font;         // the interface font; an empty family is fontconfig's sans-serif
    float font_pixels = 0; // its em in screen pixels
    std::string hint_style = "hintslight";
    bool antialias = true;
    // The caret blinks through a cycle of this many seconds, shown for two
    // thirds of it, and stops, shown, once left alone for `blink_timeout`.
    bool caret_blinks = true;
    double blink_cycle = 1.2;
    double blink_timeout = 10;
    // Two clicks this close in seconds and pixels are a double click.
    double double_click_time = 0.4;
    float double_click_distance = 5;

    bool operator==(const Look&) const = default;
    // Whether text looks the same in both: the font's atlas still serves.
    bool same_font(const Look& other) const
    {
        return font == other.font && font_pixels == other.font_pixels && hint_style == other.hint_style &&
               antialias == other.antialias;
    }
};

// The look for `settings` on a screen of `scale` pixels per point. Text
// is sized as GTK sizes it: the font's points at the desktop's text dpi
// (96 per point of scale unless it says otherwise) times its text scaling.
Look look_of(const DesktopSettings& settings, float scale);
