#include "widgets/text_field_place.hpp"

#include <cmath>

#include "access/text_units.hpp"
#include "field/field_keys.hpp"
#include "text/text_renderer.hpp"

bool TextField::show(const char* id, const char* hint, std::string& text, const FieldAccess& access, Frame& frame)
{
    TextRenderer* renderer = frame.text;
    if (renderer == nullptr || !renderer->can_draw()) {
        return entry_field(id, hint, text, access);
    }
    access.frame.before_entry(access.key, id, text, true);
    editor_.attach(text);
    clipboards_ = frame.clipboards;

    const std::optional<Place> place = take_place(id);
    if (!place) {
        return false;
    }
    const Input input = take_input(*place, text, access, frame);
    const Line line = show_line(*place, hint, *renderer, text, input, frame);
    if (input.editing) {
        tell_input_method(*place, text, line, frame);
    }
    if (access.frame.listening()) {
        tell(text, line.origin, GImGui->FontSize);
        access.frame.entry(access.key, access.name, hint, text, &drawn_);
    }
    if (input.entered) {
        ImGui::SetKeyboardFocusHere(-1); // back in, to edit and press Enter again
    }
    // Its menu, last: the items above speak of the field itself.
    show_menu(*place, line, frame, access);
    return input.entered;
}

// Its place: the width given, one line of the toolkit's font high; none
// when clipped away.
std::optional<TextField::Place> TextField::take_place(const char* id)
{
    ImGuiContext& g = *GImGui;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    Place place;
    place.item = window->GetID(id);
    const ImVec2 at = window->DC.CursorPos;
    place.box = ImRect(at, ImVec2(at.x + ImGui::CalcItemWidth(), at.y + ImGui::GetFrameHeight()));
    ImGui::ItemSize(place.box, g.Style.FramePadding.y);
    ImGui::PushTabStop(true); // wherever it is drawn, Tab stops at a field
    const bool shown = ImGui::ItemAdd(place.box, place.item, nullptr, ImGuiItemFlags_Inputable);
    ImGui::PopTabStop();
    if (!shown) {
        return std::nullopt;
    }
    place.hovered = ImGui::ItemHoverable(place.box, place.item, g.LastItemData.InFlags);
    if (place.hovered) {
        g.MouseCursor = ImGuiMouseCursor_TextInput;
    }
    return place;
}

// What the field holds and where its caret is, for the input method being
// used on it.
void TextField::tell_input_method(const Place& place, const std::string& text, const Line& line, Frame& frame) const
{
    const Surrounding around = surrounding(editor_, text);
    frame.edited_field = {.wanted = true,
                          .field = place.item,
                          .digits = digits_,
                          .caret_x = line.caret_x,
                          .caret_y = line.origin.y,
                          .caret_width = 1,
                          .caret_height = GImGui->FontSize,
                          .surrounding = std::string(around.text),
                          .cursor = around.cursor,
                          .anchor = around.anchor};
}
