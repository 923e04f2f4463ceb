/*
 * Draws one frame of the field from back to front: highlight and frame, selection, text or hint,
 * then the composition's underline. It changes no text and relies on show() having run lay_out()
 * first, since shown_, layout_ and em_ must describe the same line. The caret is not drawn here;
 * show() adds it on top afterwards.
 */
#include "app/text_field.hpp"

#include <cmath>

#include "text/draw_line.hpp"
#include "text/text_renderer.hpp"

// The origin already has the scroll taken off, so it can lie left of the box; adding a span's left
// or right to it gives a screen position.
void TextField::paint(const Place& place, const char* hint, TextRenderer& text, ImVec2 origin, bool editing,
                      const Composition* composing)
{
    ImGuiContext& g = *GImGui;
    const ImGuiStyle& style = g.Style;
    const ImRect& box = place.box;
    const float text_top = origin.y;
    ImGui::RenderNavHighlight(box, place.item);
    ImGui::RenderFrame(box.Min, box.Max, ImGui::GetColorU32(ImGuiCol_FrameBg), true, style.FrameRounding);
    ImDrawList& list = *ImGui::GetCurrentWindow()->DrawList;
    // Shapes are kept inside the field by hand, and the text by a clip
    // rectangle of its own: an empty field costs no more draw calls than the
    // toolkit's.
    const auto inside = [&](float x) { return std::clamp(x, box.Min.x, box.Max.x); };
    // While composing, only the input method's own marks are highlighted.
    if (editing && editor_.has_selection() && !composing) {
        const std::uint32_t from = shown_.to_shown(editor_.selection_start());
        const std::uint32_t to = shown_.to_shown(editor_.selection_end());
        // One range can show as several spans where writing directions mix. With a box from 100 to
        // 200, a span from 80 to 90 clamps to 100 at both ends and covers nothing.
        for (const FieldLayout::Span& span : layout_.selection(from, to)) {
            list.AddRectFilled(ImVec2(inside(origin.x + span.left), text_top - 1),
                               ImVec2(inside(origin.x + span.right), text_top + g.FontSize + 2),
                               ImGui::GetColorU32(ImGuiCol_TextSelectedBg));
        }
    }
    if (composing) {
        // What the input method marks (the part it converts) as selected.
        for (const Composition::Marked& marked : composing->marked) {
            // Marks count bytes within the composition and may lie outside it. With
            // composing_begin 10 and 6 bytes of text, a mark from 2 to 9 becomes 12 to 16.
            const auto at = [&](int byte) {
                return shown_.composing_begin +
                       static_cast<std::uint32_t>(std::clamp(byte, 0, static_cast<int>(composing->text.size())));
            };
            for (const FieldLayout::Span& span : layout_.selection(at(marked.begin), at(marked.end))) {
                list.AddRectFilled(ImVec2(inside(origin.x + span.left), text_top - 1),
                                   ImVec2(inside(origin.x + span.right), text_top + g.FontSize + 2),
                                   ImGui::GetColorU32(ImGuiCol_TextSelectedBg));
            }
        }
    }
    // Tests the text as shown, not as stored. The hint ignores the scroll and starts at the
    // padding.
    if (shown_.text.empty()) {
        const ImVec4 clip(box.Min.x, box.Min.y, box.Max.x, box.Max.y);
        list.AddText(g.Font, g.FontSize, ImVec2(box.Min.x + style.FramePadding.x, text_top),
                     ImGui::GetColorU32(ImGuiCol_TextDisabled), hint, nullptr, 0, &clip);
    } else {
        list.PushClipRect(box.Min, box.Max, true);
        draw_line(list, text, text.cached(shown_.text, em_), origin, ImGui::GetColorU32(ImGuiCol_Text));
        list.PopClipRect();
    }
    if (composing) {
        // The composition underlined, as input methods expect.
        const float baseline = text_top + std::round(text.line(shown_.text, em_).ascent) + 2;
        for (const FieldLayout::Span& span : layout_.selection(shown_.composing_begin, shown_.composing_end)) {
            list.AddLine(ImVec2(inside(origin.x + span.left), baseline),
                         ImVec2(inside(origin.x + span.right), baseline), ImGui::GetColorU32(ImGuiCol_Text));
        }
    }
}
