#include "widgets/title_label.hpp"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "text/draw_line.hpp"
#include "text/text_renderer.hpp"

namespace {

// The whole of a cut title in a tooltip, over as many lines as it takes:
// broken at spaces in the order typed, each line then shaped and ordered on
// its own, as text is laid out in any script.
void show_whole_title(TextRenderer& text, const std::string& title, float em, float line_height)
{
    const float tip_width = ImGui::GetIO().DisplaySize.x * 0.9f;
    std::vector<std::string> lines(1);
    std::size_t word_start = 0;
    while (word_start <= title.size()) {
        const std::size_t space = std::min(title.find(' ', word_start), title.size());
        const std::string_view word(title.data() + word_start, space - word_start);
        std::string longer = lines.back().empty() ? std::string(word) : lines.back() + ' ' + std::string(word);
        if (!lines.back().empty() && text.line(longer, em).advance > tip_width) {
            lines.emplace_back(word); // a word wider than the tip alone is cut with "…"
        } else {
            lines.back() = std::move(longer);
        }
        word_start = space + 1;
    }

    ImGui::BeginTooltip();
    for (const std::string& line : lines) {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const float drawn =
            draw_line(*ImGui::GetWindowDrawList(), text, line, em, at, ImGui::GetColorU32(ImGuiCol_Text), tip_width);
        ImGui::Dummy(ImVec2(drawn, line_height));
    }
    ImGui::EndTooltip();
}

void shaped_title(TextRenderer& text, const std::string& title, float leave, int channel)
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImVec2 at(window->DC.CursorPos.x, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset);
    const float line_height = ImGui::GetTextLineHeight();
    const float row_width = ImGui::GetContentRegionAvail().x;
    if (!ImGui::IsRectVisible(at, ImVec2(at.x + row_width, at.y + line_height))) {
        // Laid out but out of view (the whole list, in the reference layout):
        // its width matters to nobody, so it is not shaped.
        ImGui::ItemSize(ImVec2(0, line_height), 0.0f);
        return;
    }
    const float room = std::max(ImGui::GetFontSize(), row_width - leave);
    const float em = text.em_for_line_height(line_height);
    CachedLine& cached = text.cached(title, em);
    const ShapedLine& line = cached.line;
    const bool cut = line.advance > room || line.cut;
    // Whole pixels, so what follows on the row keeps sharp edges.
    const ImRect box(at, ImVec2(at.x + std::ceil(std::min(line.advance, room)), at.y + line_height));
    ImGui::ItemSize(box.GetSize(), 0.0f);
    if (!ImGui::ItemAdd(box, 0)) {
        return;
    }
    window->DrawList->ChannelsSetCurrent(channel);
    draw_line(*window->DrawList, text, cached, at, ImGui::GetColorU32(ImGuiCol_Text), room);
    window->DrawList->ChannelsSetCurrent(0);
    if (cut && ImGui::IsItemHovered()) {
        show_whole_title(text, title, em, line_height);
    }
}

} // namespace

void title_label(TextRenderer* text, const std::string& title, float leave, int channel)
{
    if (text != nullptr && text->can_draw()) {
        shaped_title(*text, title, leave, channel);
    } else {
        ImGui::TextUnformatted(title.data(), title.data() + title.size());
    }
}

void leave_space(ImVec2 size)
{
    ImGui::ItemSize(size, ImGui::GetStyle().FramePadding.y);
}
