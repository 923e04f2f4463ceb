/*
 * Measures whether text and edges stand out enough from what lies behind them, in light and dark,
 * normal and high contrast. For each pair of colours the layers behind the foreground are blended
 * onto the panel, the foreground is blended onto the result, and the WCAG contrast ratio of the
 * two is held against a minimum. A separate test makes sure the light and dark panels really are
 * light and dark.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "style/style.hpp"

namespace {

// WCAG 2's relative luminance of an opaque sRGB colour.
double luminance(const ImVec4& colour)
{
    // Undoes the sRGB curve before the channels are weighted: 0.5 becomes about 0.21. Alpha is not
    // looked at, so a translucent colour has to be blended onto its background first.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.x) + 0.7152 * linear(colour.y) + 0.0722 * linear(colour.z);
}

double contrast_ratio(const ImVec4& a, const ImVec4& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black and white 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pair {
    const char* what;
    ImGuiCol foreground;
    std::vector<ImGuiCol> layers; // what the foreground is drawn on, nearest first, all on the panel
    double minimum;
};

// WCAG's minimum for text of normal size; the one below is for parts of controls that are not
// text.
constexpr double text = 4.5;
constexpr double edge = 3.0;

const Pair pairs[] = {
    {"text on the panel", ImGuiCol_Text, {}, text},
    {"text typed in a field", ImGuiCol_Text, {ImGuiCol_FrameBg}, text},
    {"a field's hint", ImGuiCol_TextDisabled, {ImGuiCol_FrameBg}, text},
    {"selected text in a field", ImGuiCol_Text, {ImGuiCol_TextSelectedBg, ImGuiCol_FrameBg}, text},
    {"a button's label", ImGuiCol_Text, {ImGuiCol_Button}, text},
    {"a hovered button's label", ImGuiCol_Text, {ImGuiCol_ButtonHovered}, text},
    {"a pressed button's label", ImGuiCol_Text, {ImGuiCol_ButtonActive}, text},
    {"the edge of a field or button", ImGuiCol_Border, {}, edge},
    {"the keyboard focus", ImGuiCol_NavHighlight, {}, edge},
    {"the scrollbar's grab", ImGuiCol_ScrollbarGrab, {ImGuiCol_ScrollbarBg}, edge},
    {"a menu item", ImGuiCol_Text, {ImGuiCol_PopupBg}, text},
    {"a menu item's shortcut", ImGuiCol_TextDisabled, {ImGuiCol_PopupBg}, text},
    {"the menu item picked", ImGuiCol_Text, {ImGuiCol_HeaderHovered, ImGuiCol_PopupBg}, text},
    {"a menu item pressed", ImGuiCol_Text, {ImGuiCol_HeaderActive, ImGuiCol_PopupBg}, text},
    {"the edge of a menu", ImGuiCol_Border, {ImGuiCol_PopupBg}, edge},
};

// Light and dark, each also in high contrast.
struct Scheme {
    ColourScheme scheme;
    bool high_contrast;
};

class StyleContrast : public testing::TestWithParam<Scheme> {};

TEST_P(StyleContrast, EveryPairReads)
{
    DesktopSettings settings;
    settings.scheme = GetParam().scheme;
    settings.high_contrast = GetParam().high_contrast;
    const ImGuiStyle style = chorely_style(look_of(settings, 1.0f), 18);
    EXPECT_GE(style.FrameBorderSize, 1.0f) << "fields and buttons show no edge";
    // The panel is the bottom of every blend, and luminance ignores alpha, so a translucent one
    // would give a ratio that depends on nothing real.
    EXPECT_EQ(style.Colors[ImGuiCol_WindowBg].w, 1.0f) << "the panel is not opaque";
    EXPECT_EQ(style.Colors[ImGuiCol_PopupBg].w, 1.0f) << "what is under a menu shows through";
    const ImVec4 panel = panel_colour(style);
    for (const auto& [what, foreground, layers, minimum] : pairs) {
        ImVec4 background = panel;
        // The layers are listed nearest first, so blending runs backwards from the farthest. For
        // selected text the field's background goes on the panel, then the selection on top of
        // that.
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            background = over(style.Colors[*layer], background);
        }
        // The foreground may be translucent too, and counts as it looks once blended.
        const double ratio = contrast_ratio(over(style.Colors[foreground], background), background);
        EXPECT_GE(ratio, minimum) << what;
    }
}

TEST(Style, SchemesDifferAndTheDarkOneIsDark)
{
    const ImVec4 light = panel_colour(chorely_style(ColourScheme::light, 1.0f));
    const ImVec4 dark = panel_colour(chorely_style(ColourScheme::dark, 1.0f));
    // White has luminance 1 and black 0, so the two limits also keep the schemes from being
    // swapped.
    EXPECT_GT(luminance(light), 0.5);
    EXPECT_LT(luminance(dark), 0.05);
}

INSTANTIATE_TEST_SUITE_P(EveryScheme, StyleContrast,
                         testing::Values(Scheme{ColourScheme::light, false}, Scheme{ColourScheme::dark, false},
                                         Scheme{ColourScheme::light, true}, Scheme{ColourScheme::dark, true}),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // such as light or dark_high_contrast.
                             return std::string(info.param.scheme == ColourScheme::dark ? "dark" : "light") +
                                    (info.param.high_contrast ? "_high_contrast" : "");
                         });

} // namespace
