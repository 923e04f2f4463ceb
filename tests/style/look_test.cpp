/*
 * Checks how desktop settings and a window scale become a Look, and how a Look and a line height
 * become control sizes and a toolkit style. Small helpers build the settings, changing one value
 * each and leaving the others at their defaults. Expected values are written as the sums that give
 * them, so a table row shows its own rule.
 */
#include <gtest/gtest.h>

#include "style/look.hpp"
#include "style/style.hpp"

namespace {

DesktopSettings font(const char* name)
{
    DesktopSettings settings;
    settings.font_name = name;
    return settings;
}

// Takes the settings by value and returns them, so that calls can be nested, as in
// with_text_scaling(with_dpi({}, 144), 1.5).
DesktopSettings with_dpi(DesktopSettings settings, double dpi)
{
    settings.dpi = dpi;
    return settings;
}

DesktopSettings with_text_scaling(DesktopSettings settings, double factor)
{
    settings.text_scaling = factor;
    return settings;
}

// Points become pixels as GTK makes them.
struct TextSize {
    const char* what;
    DesktopSettings settings;
    float scale;
    const char* family;
    float em;
};

// Pixels are points * dpi / 72. With nothing said that is 10 * 96 / 72 = 13.33; at 144 dpi it is
// 20, and a text scaling of 1.5 beside that dpi must not raise it to 30. A dpi of 1 would give
// 0.14 pixels and is lifted to 6.
const TextSize text_sizes[] = {
    {"nothing said: GTK's 10 points at 96 dpi", {}, 1, "", 10.0f * 96 / 72},
    {"nothing said, at scale 2", {}, 2, "", 20.0f * 96 / 72},
    {"GNOME's font", font("Cantarell 11"), 1, "Cantarell", 11.0f * 96 / 72},
    {"a serif at 13 points", font("DejaVu Serif 13"), 1, "DejaVu Serif", 13.0f * 96 / 72},
    {"Xft/DPI 144 (Large Text on X11)", with_dpi({}, 144), 1, "", 20},
    {"Xft/DPI holds the scaling already", with_text_scaling(with_dpi({}, 144), 1.5), 1, "", 20},
    {"text scaling without a dpi (Wayland)", with_text_scaling({}, 1.5), 1, "", 20},
    {"text scaling at a fractional scale", with_text_scaling({}, 1.25), 1.5f, "", 10.0f * 96 / 72 * 1.25f * 1.5f},
    {"a size in pixels grows with the scale only", font("Monospace 12px"), 2, "Monospace", 24},
    {"a size that cannot be read", font("Sans 0"), 1, "Sans", 10.0f * 96 / 72},
    {"an absurd dpi is held to a readable size", with_dpi({}, 1), 1, "", 6},
};

TEST(Look, TextIsSizedAsGtkSizesIt)
{
    for (const auto& [what, settings, scale, family, em] : text_sizes) {
        const Look look = look_of(settings, scale);
        EXPECT_EQ(look.font.family, family) << what;
        EXPECT_NEAR(look.font_pixels, em, 0.01) << what;
        EXPECT_EQ(look.scale, scale) << what;
    }
}

TEST(Look, CaretAndDoubleClickFollowTheDesktop)
{
    // Default settings give the times in seconds, though the settings hold the blink cycle and the
    // double-click time in milliseconds.
    const Look plain = look_of({}, 1);
    EXPECT_TRUE(plain.caret_blinks);
    EXPECT_DOUBLE_EQ(plain.blink_cycle, 1.2);
    EXPECT_DOUBLE_EQ(plain.blink_timeout, 10);
    EXPECT_DOUBLE_EQ(plain.double_click_time, 0.4);
    EXPECT_FLOAT_EQ(plain.double_click_distance, 5);

    DesktopSettings settings;
    settings.cursor_blink = false;
    settings.cursor_blink_time_ms = 600;
    settings.cursor_blink_timeout_s = 3;
    settings.double_click_time_ms = 800;
    settings.double_click_distance = 8;
    const Look look = look_of(settings, 2);
    EXPECT_FALSE(look.caret_blinks);
    EXPECT_DOUBLE_EQ(look.blink_cycle, 0.6);
    EXPECT_DOUBLE_EQ(look.blink_timeout, 3);
    EXPECT_DOUBLE_EQ(look.double_click_time, 0.8);
    // The distance is multiplied by the scale, 8 * 2 = 16, while the times above stay the same at
    // any scale.
    EXPECT_FLOAT_EQ(look.double_click_distance, 16) << "in screen pixels";
}

// Controls stand as GTK's do: as tall as the larger of 24 points and the
// line, with 4 points of padding and an edge above and below; buttons 16
// points either side of the label and an edge.
TEST(Look, ControlsAreSizedFromTheFont)
{
    struct Case {
        float scale;
        float line;
        float height;
        float button_padding;
    };
    // At scale 1 a line of 19 is below the minimum of 24, so the height is 24 + 8 + 2 = 34; a line
    // of 28 gives 38. At 1.5 the minimum is 36, the padding 12 and each edge 2, which makes 52. A
    // line of 30.4 gives 40.4, rounded up to 41.
    for (const auto& [scale, line, height, padding] : {Case{1, 19, 34, 17}, Case{1, 28, 38, 17}, Case{2, 38, 68, 34},
                                                       Case{1.5f, 28, 52, 26}, Case{1, 30.4f, 41, 17}}) {
        const ControlSizes sizes = control_sizes(look_of({}, scale), line);
        EXPECT_EQ(sizes.height, height) << scale << " " << line;
        EXPECT_EQ(sizes.button_padding, padding) << scale << " " << line;
        const ImGuiStyle style = chorely_style(look_of({}, scale), line);
        // The toolkit makes a field as tall as its line plus twice the frame padding, so the
        // padding has to take up the rest: (34 - 19) / 2 = 7.5 in the first case.
        EXPECT_FLOAT_EQ(line + 2 * style.FramePadding.y, height) << "a field as tall as a button";
        EXPECT_GT(style.FrameRounding, 0) << "rounded corners";
        EXPECT_EQ(style.FrameBorderSize, 1) << "one-pixel edges at any scale";
    }
}

} // namespace
