/*
 * Shows a title once more on a line of its own, but only if it needs shaping; the cached line that
 * answers that question is also the one drawn.
 */
#include "app/title_preview.hpp"

#include <imgui.h>

#include "text/draw_line.hpp"
#include "text/needs_shaping.hpp"

void show_title_preview(TextRenderer& text, const std::string& title)
{
    if (title.empty() || !text.can_draw()) {
        return;
    }
    const float line_height = ImGui::GetTextLineHeight();
    CachedLine& cached = text.cached(title, text.em_for_line_height(line_height));
    if (!needs_shaping(cached.line, title)) {
        return;
    }
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    draw_line(*ImGui::GetWindowDrawList(), text, cached, at, ImGui::GetColorU32(ImGuiCol_Text), width);
    // Reserves the whole width left, however short the title.
    ImGui::Dummy(ImVec2(width, line_height));
}
