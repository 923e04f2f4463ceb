#include "style/look.hpp"

#include <algorithm>
#include <utility>

namespace {

// GTK's own defaults, for a desktop that says nothing.
constexpr double default_points = 10;
constexpr double points_per_inch = 72;
constexpr double dpi_per_scale = 96;

// Fonts smaller or larger than this are unreadable or fill the window.
constexpr float least_em = 6;
constexpr float most_em_per_point = 64;

} // namespace

Look look_of(const DesktopSettings& settings, float scale)
{
    Look look;
    look.scale = scale;
    look.scheme = settings.scheme.value_or(ColourScheme::light);
    look.high_contrast = settings.high_contrast.value_or(false);
    if (settings.font_name) {
        if (auto font = read_font_name(*settings.font_name)) {
            look.font = std::move(*font);
        }
    }
    if (look.font.family.empty()) {
        look.font.size = default_points;
        look.font.size_in_pixels = false;
    }
    // Xft/DPI already holds the text scaling on X11 (GNOME's daemon
    // multiplies it in); only without it does the scaling come on top.
    const double dpi = settings.dpi ? *settings.dpi : dpi_per_scale * scale * settings.text_scaling.value_or(1.0);
    const double em = look.font.size_in_pixels ? look.font.size * scale : look.font.size * dpi / points_per_inch;
    look.font_pixels = std::clamp(static_cast<float>(em), least_em, most_em_per_point * scale);
    look.antialias = settings.antialias.value_or(true);
    look.hint_style = settings.hint_style.value_or("hintslight");

    look.caret_blinks = settings.cursor_blink.value_or(true);
    if (settings.cursor_blink_time_ms) {
        look.blink_cycle = std::clamp(*settings.cursor_blink_time_ms / 1000.0, 0.1, 10.0);
    }
    if (settings.cursor_blink_timeout_s) {
        look.blink_timeout = std::max(1, *settings.cursor_blink_timeout_s);
    }
    if (settings.double_click_time_ms) {
        look.double_click_time = std::clamp(*settings.double_click_time_ms / 1000.0, 0.05, 5.0);
    }
    look.double_click_distance =
        static_cast<float>(std::clamp(settings.double_click_distance.value_or(5), 1, 100)) * scale;
    return look;
}
