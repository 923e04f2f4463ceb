/*
 * Merges two sets of settings field by field: a value already present wins, and a missing one is
 * taken from the set below.
 */
#include "desktop/desktop_settings.hpp"

namespace {

template <typename T> void fill(std::optional<T>& gap, const std::optional<T>& from)
{
    if (!gap) {
        gap = from;
    }
}

} // namespace

DesktopSettings DesktopSettings::over(const DesktopSettings& under) const
{
    // Works on a copy, so both operands stay as they were. A field without its own line here would
    // stay unknown even when `under` has it.
    DesktopSettings merged = *this;
    fill(merged.font_name, under.font_name);
    fill(merged.dpi, under.dpi);
    fill(merged.text_scaling, under.text_scaling);
    fill(merged.window_scaling, under.window_scaling);
    fill(merged.antialias, under.antialias);
    fill(merged.hint_style, under.hint_style);
    fill(merged.subpixel, under.subpixel);
    fill(merged.cursor_blink, under.cursor_blink);
    fill(merged.cursor_blink_time_ms, under.cursor_blink_time_ms);
    fill(merged.cursor_blink_timeout_s, under.cursor_blink_timeout_s);
    fill(merged.double_click_time_ms, under.double_click_time_ms);
    fill(merged.double_click_distance, under.double_click_distance);
    fill(merged.high_contrast, under.high_contrast);
    fill(merged.scheme, under.scheme);
    return merged;
}
