#pragma once

#include <string>

class TextRenderer;

// The title field edits in the order the title was typed, letter by letter.
// A title that its script draws otherwise (right to left, joined, with marks
// set around its letters, emoji sequences) shows once more below the field,
// as the list will draw it; other titles need no second line and get none.
void show_title_preview(TextRenderer& text, const std::string& title);
