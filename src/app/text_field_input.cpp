#include "app/text_field.hpp"

#include "field/field_keys.hpp"

TextField::Entry TextField::take_keyboard(const Place& place)
{
    ImGuiContext& g = *GImGui;
    ImGuiIO& io = g.IO;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Entered by a click, by Tab (or the program's own focus), or from the
    // arrow keys' highlight with Enter or Space. The toolkit activates what
    // Tab reaches as it does the highlight, keeping the state it can.
    const bool by_nav =
        g.ActiveId != place.item && (g.NavActivateInputId == place.item ||
                                     (g.NavActivateId == place.item && g.NavInputSource == ImGuiInputSource_Keyboard));
    const bool tabbed_in = by_nav && (g.NavActivateFlags & ImGuiActivateFlags_TryToPreserveState) != 0;
    const bool clicked = place.hovered && io.MouseClicked[0];
    Entry entry = Entry::none;
    if (g.ActiveId != place.item && (clicked || by_nav)) {
        entry = tabbed_in ? Entry::tabbed : by_nav ? Entry::by_nav : Entry::clicked;
        ImGui::SetActiveID(place.item, window);
        ImGui::SetFocusID(place.item, window);
        ImGui::FocusWindow(window);
        // The arrows, Home, End and Escape are the field's while it edits.
        g.ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right);
        g.ActiveIdUsingNavInputMask |= (1 << ImGuiNavInput_Cancel);
        g.ActiveIdUsingKeyInputMask |=
            (static_cast<ImU64>(1) << ImGuiKey_Home) | (static_cast<ImU64>(1) << ImGuiKey_End);
        if (entry != Entry::clicked || io.KeyCtrl) {
            editor_.select_all(); // as the toolkit's own field does
        }
        blink_.restart();
    }
    if (g.ActiveId == place.item && io.MouseClicked[0] && !place.hovered) {
        ImGui::ClearActiveID(); // a click elsewhere leaves the field
    }
    return entry;
}

void TextField::take_mouse(float text_x, bool hovered)
{
    const ImGuiIO& io = ImGui::GetIO();
    const auto at = [&] { return shown_.to_text(layout_.hit(io.MousePos.x - text_x)); };
    if (hovered && io.MouseClickedCount[0] >= 2 && !io.KeyShift) {
        editor_.select_word_at(at());
        selecting_ = false;
        blink_.restart();
    } else if (hovered && io.MouseClicked[0]) {
        editor_.place(at(), io.KeyShift);
        selecting_ = true;
        blink_.restart();
    } else if (selecting_ && io.MouseDown[0] && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
        editor_.place(at(), true);
        blink_.restart();
    }
    if (!io.MouseDown[0]) {
        selecting_ = false;
    }
}

bool TextField::take_typed(const std::vector<Typed>& typed, bool input_method_commits)
{
    // Left and Right step along the line as it shows.
    const ShownLine line{
        [&](std::uint32_t at, bool right) { return shown_.to_text(layout_.visual_step(shown_.to_shown(at), right)); },
        layout_.right_to_left()};
    for (const Typed& each : typed) {
        const std::uint32_t caret_before = editor_.caret();
        const std::uint32_t anchor_before = editor_.anchor();
        const std::uint64_t revision_before = editor_.revision();
        if (each.kind == Typed::Kind::text) {
            type_text(editor_, each.text, input_method_commits);
        } else {
            const KeyOutcome outcome = field_key(editor_, each.keysym, each.modifiers, line);
            switch (outcome.command) {
            case FieldCommand::copy:
                ImGui::SetClipboardText(outcome.clipboard.c_str());
                break;
            case FieldCommand::paste:
                if (const char* pasted = ImGui::GetClipboardText()) {
                    editor_.insert(pasted); // byte for byte, whatever it holds
                }
                break;
            case FieldCommand::submit:
                ImGui::ClearActiveID();
                return true;
            case FieldCommand::leave:
                // The text stays as typed, and the highlight shows where the
                // keyboard is, for the arrows to go on from.
                ImGui::ClearActiveID();
                GImGui->NavDisableHighlight = false;
                return false;
            default:
                break;
            }
        }
        if (editor_.caret() != caret_before || editor_.anchor() != anchor_before ||
            editor_.revision() != revision_before) {
            blink_.restart(); // the caret shows while a person works
        }
    }
    return false;
}
