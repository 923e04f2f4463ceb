#pragma once

#include <imgui.h>

#include "desktop/colour_scheme.hpp"

// Chorely's look in the desktop's light or dark scheme, with sizes for
// `scale` screen pixels per toolkit point. Made from a fresh style each
// time, so scaling twice does not compound.
//
// Both read well: text and field hints stand at least 4.5:1 against what
// they are drawn on, and the edges of fields and buttons, the keyboard focus
// and the scrollbar at least 3:1 (WCAG 2 AA). The panel is opaque.
ImGuiStyle chorely_style(ColourScheme scheme, float scale);

// What `top`, with its alpha, shows over the opaque `below`.
ImVec4 over(const ImVec4& top, const ImVec4& below);

// The panel as it shows on screen: the style's window background over the
// black of a fresh framebuffer.
ImVec4 panel_colour(const ImGuiStyle& style);
