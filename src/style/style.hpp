#pragma once

#include <imgui.h>

#include "desktop/colour_scheme.hpp"
#include "style/look.hpp"

// Chorely's controls as the desktop's own are drawn: sized from the
// interface font's line of `line_height` screen pixels at the proportions
// of GTK's default style (a control is as tall as the taller of its least
// height and its line, plus padding), with rounded corners, one-pixel edges,
// and a focus ring in the accent colour; coloured for the look's scheme and
// contrast. Made from a fresh style each time, so nothing compounds.
//
// Every scheme reads well: text and field hints stand at least 4.5:1
// against what they are drawn on, and the edges of fields and buttons, the
// keyboard focus and the scrollbar at least 3:1 (WCAG 2 AA); high contrast
// goes further. The panel is opaque.
ImGuiStyle chorely_style(const Look& look, float line_height);

// The default look's style for `scheme` at `scale` screen pixels per point.
ImGuiStyle chorely_style(ColourScheme scheme, float scale);

// The sizes of controls for `look`, in screen pixels, as chorely_style
// makes them: what the form lays itself out by.
struct ControlSizes {
    float height = 0;         // of a field or a button, edges included
    float button_padding = 0; // on each side of a button's label
    float field_padding = 0;  // on each side of a field's text
    float spacing = 0;        // between controls
    float focus_ring = 0;     // the ring's width
};
ControlSizes control_sizes(const Look& look, float line_height);

// What `top`, with its alpha, shows over the opaque `below`.
ImVec4 over(const ImVec4& top, const ImVec4& below);

// The panel as it shows on screen: the style's window background over the
// black of a fresh framebuffer.
ImVec4 panel_colour(const ImGuiStyle& style);
