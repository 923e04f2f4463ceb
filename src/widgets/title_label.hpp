#pragma once

#include <string>

#include <imgui.h>

class TextRenderer;

// A task's title on one line, shaped for its script at the size of the
// toolkit's text, cut with "…" where the row leaves it no more room: `leave`
// is the width kept for what follows it on the row. The whole of a cut
// title shows in a tooltip while the pointer is over it. Its glyphs go to
// `channel` of the window's draw list, so that a list draws all its titles
// from the text atlas in one call. Without a text engine that can draw,
// the toolkit's own text stands in.
void title_label(TextRenderer* text, const std::string& title, float leave, int channel);

// Takes `size` in the layout, as a widget of that size would, and draws
// nothing there: a row keeps its height where a widget is left out.
void leave_space(ImVec2 size);
