/*
 * Draws a title directly into the window's draw list and reserves its place in the toolkit's
 * layout by hand. show_title_preview decides whether a title needs the second line at all and, if
 * so, passes it to show_shaped_title with the width left.
 */
#include "app/shaped_title.hpp"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "text/draw_line.hpp"
#include "text/needs_shaping.hpp"

void show_shaped_title(TextRenderer& text, const std::string& title, float max_width)
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Text sits lower on a line shared with framed widgets; ItemSize below gets a baseline of 0
    // and adds this same offset itself.
    const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
    const float line_height = ImGui::GetTextLineHeight();
    const float em = text.em_for_line_height(line_height);
    const ShapedLine& line = text.line(title, em);
    const float width = line.advance;
    const bool cut = width > max_width || line.cut;
    // Whole pixels, so the date and the button after it keep sharp edges.
    const ImRect box(at, ImVec2(at.x + std::ceil(std::min(width, max_width)), at.y + line_height));
    ImGui::ItemSize(box.GetSize(), 0.0f);
    if (!ImGui::ItemAdd(box, 0)) {
        return; // out of view
    }
    draw_line(*window->DrawList, text, title, em, at, ImGui::GetColorU32(ImGuiCol_Text), max_width);
    if (cut && ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        const ImVec2 tip = ImGui::GetCursorScreenPos();
        const float tip_width = ImGui::GetIO().DisplaySize.x * 0.9f;
        const float drawn =
            draw_line(*ImGui::GetWindowDrawList(), text, title, em, tip, ImGui::GetColorU32(ImGuiCol_Text), tip_width);
        // draw_line adds no item, so without this the tooltip would not grow to hold the text.
        ImGui::Dummy(ImVec2(drawn, line_height));
        ImGui::EndTooltip();
    }
}

void show_title_preview(TextRenderer& text, const std::string& title)
{
    const float em = text.em_for_line_height(ImGui::GetTextLineHeight());
    if (title.empty() || !needs_shaping(text.line(title, em), title)) {
        return;
    }
    show_shaped_title(text, title, ImGui::GetContentRegionAvail().x);
}
