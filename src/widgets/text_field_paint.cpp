#include "widgets/text_field_place.hpp"

#include <cmath>

#include "text/draw_line.hpp"
#include "text/text_renderer.hpp"

// What shows: while being edited, the part around the caret, scrolled to
// keep the caret in view, else the start; then the field, the caret over
// it, and where a dragged selection would land.
TextField::Line TextField::show_line(const Place& place, const char* hint, TextRenderer& renderer,
                                     const std::string& text, const Input& input, Frame& frame)
{
    ImGuiContext& g = *GImGui;
    const float pad_x = g.Style.FramePadding.x;
    lay_out(renderer, text, input.looks_edited ? editor_.caret() : 0, input.composing,
            renderer.em_for_line_height(g.FontSize));
    const std::uint32_t caret_at = input.composing ? shown_.composing_cursor : shown_.to_shown(editor_.caret());
    const float caret_x = layout_.caret_x(caret_at);
    scroll_to(caret_x, std::max(1.0f, place.box.GetWidth() - 2 * pad_x), input.looks_edited);
    Line line;
    line.origin = ImVec2(place.box.Min.x + pad_x - scroll_, place.box.Min.y + g.Style.FramePadding.y);
    const auto on_screen = [&](float x) {
        return std::floor(std::clamp(line.origin.x + x, place.box.Min.x, place.box.Max.x));
    };
    line.caret_x = on_screen(caret_x);

    paint(place, hint, renderer, line.origin, input.looks_edited, input.composing);
    if (input.editing) {
        // The field with the keyboard rings itself in the accent colour, as
        // the desktop's do, however it was reached: around its edge, which
        // stays as it is.
        const float ring = std::round(2 * frame.content_scale);
        const float out = ring / 2 + 1;
        ImGui::GetCurrentWindow()->DrawList->AddRect(
            ImVec2(place.box.Min.x - out, place.box.Min.y - out), ImVec2(place.box.Max.x + out, place.box.Max.y + out),
            ImGui::GetColorU32(ImGuiCol_NavHighlight), g.Style.FrameRounding + ring / 2, 0, ring);
    }
    bool caret_shows = false;
    if (input.editing) {
        blink_.set_cycle(frame.caret_cycle);
        blink_.advance(g.IO.DeltaTime);
        caret_shows = !frame.caret_blinks || blink_.shows();
        if (frame.caret_blinks) {
            frame.redraw_within(blink_.until_change());
        }
    }
    if (caret_shows) {
        draw_caret(line, line.caret_x);
    }
    if (mouse_.moving) {
        draw_caret(line, on_screen(layout_.caret_x(shown_.to_shown(mouse_.drop_at))));
    }
    return line;
}

void TextField::draw_caret(const Line& line, float x) const
{
    const float top = line.origin.y;
    ImGui::GetCurrentWindow()->DrawList->AddLine(ImVec2(x, top + 0.5f), ImVec2(x, top + GImGui->FontSize - 1.5f),
                                                 ImGui::GetColorU32(ImGuiCol_Text));
}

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
    if (editing && editor_.has_selection() && !composing) {
        const std::uint32_t from = shown_.to_shown(editor_.selection_start());
        const std::uint32_t to = shown_.to_shown(editor_.selection_end());
        for (const FieldLayout::Span& span : layout_.selection(from, to)) {
            list.AddRectFilled(ImVec2(inside(origin.x + span.left), text_top - 1),
                               ImVec2(inside(origin.x + span.right), text_top + g.FontSize + 2),
                               ImGui::GetColorU32(ImGuiCol_TextSelectedBg));
        }
    }
    if (composing) {
        // What the input method marks (the part it converts) as selected.
        for (const Composition::Marked& marked : composing->marked) {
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
