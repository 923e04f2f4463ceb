#pragma once

#include <imgui.h>

#include <string_view>

#include "text/text_renderer.hpp"

// Draws `utf8` with an em of `pixel_size` pixels into `list`, its line's top
// left corner at `top_left`, as textured quads from the text atlas: outline
// glyphs in `colour`, colour glyphs in their own colours. A line wider than
// `max_width` is cut at the end of a character with "…" (at the right of a
// left-to-right paragraph, the left of a right-to-left one). Returns the
// width drawn.
float draw_line(ImDrawList& list, TextRenderer& text, std::string_view utf8, float pixel_size, ImVec2 top_left,
                ImU32 colour, float max_width = 1e30f);

// The same for a line already looked up (TextRenderer::cached).
float draw_line(ImDrawList& list, TextRenderer& text, CachedLine& line, ImVec2 top_left, ImU32 colour,
                float max_width = 1e30f);
