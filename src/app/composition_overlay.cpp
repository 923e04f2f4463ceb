#include "app/composition_overlay.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace {

// The field being edited, as noted in this frame.
struct EditedField {
    int frame = -1;
    ImGuiID id = 0;
    ImRect rect;
    bool empty = false;
};
EditedField edited;

// The field's own background, as it shows: its colour over the panel's.
ImU32 field_background()
{
    const ImGuiStyle& style = ImGui::GetStyle();
    ImVec4 panel = style.Colors[ImGuiCol_WindowBg];
    panel.w = 1.0f; // the shell clears the frame to it rather than drawing it
    const ImVec4 field = style.Colors[ImGuiCol_FrameBg];
    const auto over = [&](float top, float bottom) { return top * field.w + bottom * (1.0f - field.w); };
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(over(field.x, panel.x), over(field.y, panel.y), over(field.z, panel.z), 1.0f));
}

void draw_composition(const Composition& composition, ImVec2 at, const EditedField* field)
{
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    const std::string& text = composition.text;
    const float line = ImGui::GetFontSize();
    const float width = ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
    const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
    const ImGuiStyle& style = ImGui::GetStyle();
    if (field) {
        const float inset = style.FramePadding.x / 2; // the caret may stand at the very end
        draw.PushClipRect(ImVec2(field->rect.Min.x + inset, field->rect.Min.y),
                          ImVec2(field->rect.Max.x - inset, field->rect.Max.y), true);
    }
    // Over the field's text after the caret, which the composition goes
    // before, and over the whole hint of an empty field.
    const float covered = field && field->empty ? field->rect.Max.x : at.x + width + 1;
    draw.AddRectFilled(at, ImVec2(covered, at.y + line), field_background());
    draw.AddText(at, ink, text.data(), text.data() + text.size());
    const float thickness = std::max(1.0f, std::floor(line / 16));
    draw.AddLine(ImVec2(at.x, at.y + line - thickness), ImVec2(at.x + width, at.y + line - thickness), ink, thickness);
    const std::size_t cursor = std::min(text.size(), static_cast<std::size_t>(std::max(0, composition.cursor)));
    const float cursor_x = at.x + ImGui::CalcTextSize(text.data(), text.data() + cursor).x;
    draw.AddLine(ImVec2(cursor_x, at.y), ImVec2(cursor_x, at.y + line - 1), ink);
    if (field) {
        draw.PopClipRect();
    }
}

} // namespace

void composition_overlay(Frame& frame)
{
    // Only for the toolkit's own fields, noted as they were drawn: the title
    // field draws its composition through the text engine itself.
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    const ImGuiID active = ImGui::GetActiveID();
    // The toolkit puts its input-method point at the top left of the caret
    // of the field being edited, one pixel to its left, and back to (1, 1)
    // at the start of each frame.
    const bool editing =
        active != 0 && edited.frame == ImGui::GetFrameCount() && edited.id == active && g.PlatformImePos.x != 1.0f;
    if (!editing) {
        return;
    }
    const ImVec2 caret(g.PlatformImePos.x + 1, g.PlatformImePos.y);
    frame.text_input = {
        .wanted = true, .caret_x = caret.x, .caret_y = caret.y, .caret_width = 1, .caret_height = ImGui::GetFontSize()};
    if (frame.composition.open()) {
        draw_composition(frame.composition, caret, &edited);
    }
}

void note_edited_field(bool empty)
{
    if (ImGui::IsItemActive()) {
        edited = {ImGui::GetFrameCount(), ImGui::GetItemID(), ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()),
                  empty};
    }
}
