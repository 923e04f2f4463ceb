#pragma once

#include <string>

class TextRenderer;

// A title shaped for its script, at the size of the toolkit's text, as one
// item of the current line, cut with "…" to `max_width`; the whole of a cut
// title shows in a tooltip.
void show_shaped_title(TextRenderer& text, const std::string& title, float max_width);

// The title field edits in the order the title was typed, letter by letter.
// A title that its script draws otherwise (right to left, joined, with marks
// set around its letters, emoji sequences) shows once more below the field,
// as the list will draw it; other titles need no second line and get none.
void show_title_preview(TextRenderer& text, const std::string& title);
