#pragma once

#include <optional>
#include <string>

#include "desktop/colour_scheme.hpp"

// What the desktop says about how its programs look and behave, as far as
// it says anything: each setting stays unknown until a source gives it, so
// that sources can be laid over one another (on X11, XSETTINGS over the
// settings portal, as GTK reads them) and the rest left to defaults.
struct DesktopSettings {
    std::optional<std::string> font_name; // as GTK or KDE write it: "Cantarell 11"
    std::optional<double> dpi;            // of text, screen pixels per inch (Xft/DPI)
    std::optional<double> text_scaling;   // on top of it (GNOME's Large Text is 1.25)
    std::optional<int> window_scaling;    // X11 screen pixels per point of everything else
    std::optional<bool> antialias;
    std::optional<std::string> hint_style; // fontconfig's: "hintnone", "hintslight", "hintmedium", "hintfull"
    std::optional<std::string> subpixel;   // "none", "rgb", "bgr", "vrgb", "vbgr"
    std::optional<bool> cursor_blink;
    std::optional<int> cursor_blink_time_ms;   // one whole cycle, shown and hidden
    std::optional<int> cursor_blink_timeout_s; // after which the caret stays shown
    std::optional<int> double_click_time_ms;
    std::optional<int> double_click_distance; // in pixels
    std::optional<bool> high_contrast;
    std::optional<ColourScheme> scheme;

    // These settings with the gaps filled from `under`.
    DesktopSettings over(const DesktopSettings& under) const;

    bool operator==(const DesktopSettings&) const = default;
};
