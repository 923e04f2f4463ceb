#include "style/style.hpp"

#include <algorithm>
#include <cmath>

namespace {

// GTK's default style, in its pixels (points here): a control's least
// height, its padding and edge, its corners, and the spacing of a form.
constexpr float least_height = 24;
constexpr float padding_y = 4;
constexpr float button_padding_x = 17; // GTK's 16, and its edge: the toolkit draws edges inside
constexpr float field_padding_x = 9;   // GTK's 8, and its edge
constexpr float edge = 1;
constexpr float corner = 5;
constexpr float spacing = 6;
constexpr float focus_ring = 2;

ImVec4 grey(float level, float alpha = 1.0f)
{
    return {level, level, level, alpha};
}

ImVec4 rgb(int hex)
{
    return {static_cast<float>((hex >> 16) & 0xff) / 255, static_cast<float>((hex >> 8) & 0xff) / 255,
            static_cast<float>(hex & 0xff) / 255, 1.0f};
}

// What every scheme sets the same way from its few colours.
struct Palette {
    ImVec4 panel, text, hint, field, edge, button, button_hovered, button_pressed, accent, selection, menu, scrollbar;
};

void apply(ImGuiStyle& style, const Palette& p)
{
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_WindowBg] = p.panel;
    colours[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    colours[ImGuiCol_Text] = p.text;
    colours[ImGuiCol_TextDisabled] = p.hint;
    colours[ImGuiCol_FrameBg] = p.field;
    colours[ImGuiCol_FrameBgHovered] = p.field;
    colours[ImGuiCol_FrameBgActive] = p.field;
    colours[ImGuiCol_Border] = p.edge;
    colours[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    colours[ImGuiCol_Button] = p.button;
    colours[ImGuiCol_ButtonHovered] = p.button_hovered;
    colours[ImGuiCol_ButtonActive] = p.button_pressed;
    colours[ImGuiCol_NavHighlight] = p.accent;
    colours[ImGuiCol_TextSelectedBg] = p.selection;
    colours[ImGuiCol_PopupBg] = p.menu; // a menu hides what is under it
    colours[ImGuiCol_Header] = p.button_hovered;
    colours[ImGuiCol_HeaderHovered] = p.button_hovered;
    colours[ImGuiCol_HeaderActive] = p.button_pressed;
    colours[ImGuiCol_Separator] = p.edge;
    colours[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
    colours[ImGuiCol_ScrollbarGrab] = p.scrollbar;
    colours[ImGuiCol_ScrollbarGrabHovered] = over(ImVec4(p.text.x, p.text.y, p.text.z, 0.15f), p.scrollbar);
    colours[ImGuiCol_ScrollbarGrabActive] = over(ImVec4(p.text.x, p.text.y, p.text.z, 0.3f), p.scrollbar);
    colours[ImGuiCol_CheckMark] = p.accent;
}

// GNOME's light colours: a pale panel, white fields, grey buttons (not the
// accent: that marks the focus and the selection), the edges a shade darker
// than GNOME draws them, to stand 3:1 against the panel.
const Palette light{
    .panel = rgb(0xf6f5f4),
    .text = rgb(0x2e3436),
    .hint = grey(0.40f),
    .field = rgb(0xffffff),
    .edge = grey(0.48f),
    .button = rgb(0xe6e5e4),
    .button_hovered = rgb(0xdad9d8),
    .button_pressed = rgb(0xc6c5c4),
    .accent = rgb(0x1c71d8),
    .selection = ImVec4(0.21f, 0.52f, 0.89f, 0.30f),
    .menu = rgb(0xffffff),
    .scrollbar = grey(0.50f),
};

// GNOME's dark colours, the same way.
const Palette dark{
    .panel = ImVec4(0.10f, 0.10f, 0.11f, 1.00f),
    .text = rgb(0xeeeeec),
    .hint = grey(0.64f),
    .field = rgb(0x2d2d2d),
    .edge = ImVec4(0.47f, 0.47f, 0.52f, 1.00f),
    .button = rgb(0x3a3a3a),
    .button_hovered = rgb(0x474747),
    .button_pressed = rgb(0x545454),
    .accent = rgb(0x78aeed),
    .selection = ImVec4(0.21f, 0.52f, 0.89f, 0.45f),
    .menu = ImVec4(0.17f, 0.17f, 0.18f, 1.00f),
    .scrollbar = grey(0.42f),
};

// High contrast: black on white or white on black, every edge full
// strength, as GNOME's high-contrast style draws them.
const Palette light_high_contrast{
    .panel = rgb(0xffffff),
    .text = rgb(0x000000),
    .hint = grey(0.25f),
    .field = rgb(0xffffff),
    .edge = rgb(0x000000),
    .button = rgb(0xffffff),
    .button_hovered = rgb(0xd8d8d8),
    .button_pressed = rgb(0xb0b0b0),
    .accent = rgb(0x0b4f9e),
    .selection = ImVec4(0.04f, 0.31f, 0.62f, 0.35f),
    .menu = rgb(0xffffff),
    .scrollbar = rgb(0x000000),
};
const Palette dark_high_contrast{
    .panel = rgb(0x000000),
    .text = rgb(0xffffff),
    .hint = grey(0.78f),
    .field = rgb(0x000000),
    .edge = rgb(0xffffff),
    .button = rgb(0x000000),
    .button_hovered = rgb(0x303030),
    .button_pressed = rgb(0x505050),
    .accent = rgb(0x99c1f1),
    .selection = ImVec4(0.60f, 0.76f, 0.95f, 0.40f),
    .menu = rgb(0x000000),
    .scrollbar = rgb(0xffffff),
};

const Palette& palette(const Look& look)
{
    if (look.scheme == ColourScheme::dark) {
        return look.high_contrast ? dark_high_contrast : dark;
    }
    return look.high_contrast ? light_high_contrast : light;
}

// Whole pixels: a half-pixel edge or padding blurs.
float pixels(float points, float scale)
{
    return std::max(1.0f, std::round(points * scale));
}

} // namespace

ControlSizes control_sizes(const Look& look, float line_height)
{
    const float s = look.scale;
    ControlSizes sizes;
    const float line = std::ceil(line_height);
    sizes.height = std::max(pixels(least_height, s), line) + 2 * pixels(padding_y, s) + 2 * pixels(edge, s);
    sizes.button_padding = pixels(button_padding_x, s);
    sizes.field_padding = pixels(field_padding_x, s);
    sizes.spacing = pixels(spacing, s);
    sizes.focus_ring = pixels(focus_ring, s);
    return sizes;
}

ImGuiStyle chorely_style(const Look& look, float line_height)
{
    ImGuiStyle style;
    ImGui::StyleColorsLight(&style);
    apply(style, palette(look));
    const float s = look.scale;
    style.ScaleAllSizes(s); // what is not set below
    const ControlSizes sizes = control_sizes(look, line_height);
    // One pixel at any scale: the toolkit draws thicker edges straddling
    // pixel boundaries, blurred.
    style.FrameBorderSize = 1.0f;
    style.PopupBorderSize = 1.0f;
    style.WindowBorderSize = 0.0f;
    style.ChildBorderSize = 0.0f;
    style.FrameRounding = pixels(corner, s);
    style.PopupRounding = pixels(corner, s);
    style.GrabRounding = pixels(corner, s);
    style.ScrollbarRounding = pixels(corner, s);
    style.ScrollbarSize = pixels(10, s);
    // Fields keep this padding; buttons take their wider one (see
    // control_sizes) around their labels.
    style.FramePadding = ImVec2(sizes.field_padding, (sizes.height - line_height) / 2);
    style.ItemSpacing = ImVec2(sizes.spacing, sizes.spacing);
    style.ItemInnerSpacing = ImVec2(sizes.spacing, sizes.spacing);
    style.WindowPadding = ImVec2(pixels(12, s), pixels(12, s));
    style.IndentSpacing = pixels(21, s);
    style.TouchExtraPadding = ImVec2(0, 0);
    return style;
}

ImGuiStyle chorely_style(ColourScheme scheme, float scale)
{
    DesktopSettings settings;
    settings.scheme = scheme;
    const Look look = look_of(settings, scale);
    // The default font's line, near enough for the colours and edges this
    // is asked for.
    return chorely_style(look, std::round(look.font_pixels * 1.17f));
}

ImVec4 over(const ImVec4& top, const ImVec4& below)
{
    const float a = top.w;
    return {top.x * a + below.x * (1 - a), top.y * a + below.y * (1 - a), top.z * a + below.z * (1 - a), 1.0f};
}

ImVec4 panel_colour(const ImGuiStyle& style)
{
    return over(style.Colors[ImGuiCol_WindowBg], ImVec4(0, 0, 0, 1));
}
