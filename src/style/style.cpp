#include "style/style.hpp"

namespace {

ImVec4 grey(float level, float alpha = 1.0f)
{
    return {level, level, level, alpha};
}

// The toolkit's light style, with text, edges and focus dark enough to read
// against its pale panel.
void colour_light(ImGuiStyle& style)
{
    ImGui::StyleColorsLight(&style);
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_WindowBg] = grey(0.94f);
    colours[ImGuiCol_TextDisabled] = grey(0.40f);
    colours[ImGuiCol_Border] = grey(0.48f);
    colours[ImGuiCol_NavHighlight] = ImVec4(0.11f, 0.40f, 0.78f, 1.00f);
    colours[ImGuiCol_ScrollbarGrab] = grey(0.50f);
    colours[ImGuiCol_ScrollbarGrabHovered] = grey(0.40f);
    colours[ImGuiCol_ScrollbarGrabActive] = grey(0.30f);
    colours[ImGuiCol_PopupBg] = grey(1.0f); // a menu hides what is under it
}

// The toolkit's dark style on a dark grey rather than near-black, with hints,
// edges and the scrollbar lighter, and the pressed and hovered buttons (and
// menu items) deep enough for white text.
void colour_dark(ImGuiStyle& style)
{
    ImGui::StyleColorsDark(&style);
    ImVec4* colours = style.Colors;
    colours[ImGuiCol_WindowBg] = ImVec4(0.10f, 0.10f, 0.11f, 1.00f);
    colours[ImGuiCol_TextDisabled] = grey(0.64f);
    colours[ImGuiCol_Border] = ImVec4(0.47f, 0.47f, 0.52f, 1.00f);
    colours[ImGuiCol_ButtonHovered] = ImVec4(0.18f, 0.42f, 0.76f, 1.00f);
    colours[ImGuiCol_ButtonActive] = ImVec4(0.10f, 0.36f, 0.70f, 1.00f);
    colours[ImGuiCol_ScrollbarGrab] = grey(0.42f);
    colours[ImGuiCol_ScrollbarGrabHovered] = grey(0.50f);
    colours[ImGuiCol_ScrollbarGrabActive] = grey(0.58f);
    // A menu a shade lighter than the panel, as dark desktops draw them,
    // and hides what is under it; its picked item deep enough for white text.
    colours[ImGuiCol_PopupBg] = ImVec4(0.17f, 0.17f, 0.18f, 1.00f);
    colours[ImGuiCol_HeaderHovered] = colours[ImGuiCol_ButtonHovered];
    colours[ImGuiCol_HeaderActive] = colours[ImGuiCol_ButtonActive];
}

} // namespace

ImGuiStyle chorely_style(ColourScheme scheme, float scale)
{
    ImGuiStyle style;
    if (scheme == ColourScheme::dark) {
        colour_dark(style);
    } else {
        colour_light(style);
    }
    // Fields and buttons show their edges: a white field on a pale panel is
    // otherwise hard to find. One pixel at any scale: the toolkit draws
    // thicker edges straddling pixel boundaries, blurred.
    style.FrameBorderSize = 1.0f;
    style.ScaleAllSizes(scale);
    return style;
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
