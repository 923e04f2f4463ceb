#include "widgets/text_field_place.hpp"

#include "access/text_units.hpp"

#include "field/field_keys.hpp"

// The keyboard, then what the mouse and the keys do with it. While its
// menu is open, they are the menu's.
TextField::Input TextField::take_input(const Place& place, std::string& text, const FieldAccess& access,
                                       const Frame& frame)
{
    ImGuiContext& g = *GImGui;
    const float text_x = place.box.Min.x + g.Style.FramePadding.x - scroll_;
    const bool menu_was_open = menu_.is_open();
    const Entry entry = menu_was_open ? Entry::none : take_keyboard(place);
    if (!menu_was_open) {
        take_drop(place, frame.dropped, text_x);
    }
    Input input;
    input.editing = g.ActiveId == place.item;
    input.composing = input.editing && frame.composition.open() ? &frame.composition : nullptr;
    if (input.editing) {
        claim_keys(place);
        g.ActiveIdAllowOverlap = !g.IO.MouseDown[0];
        g.WantTextInputNextFrame = 1;
        if (const auto placed = access.frame.placed_caret(access.key, true)) {
            const auto byte_at = [&](int offset) {
                return static_cast<std::uint32_t>(a11y::byte_range(text, offset, offset).first);
            };
            editor_.place(byte_at(placed->anchor));
            editor_.place(byte_at(placed->caret), true);
        }
        if (input.composing == nullptr) {
            take_mouse(text_x, place.hovered);
        }
        // The key or click that brought the keyboard here from the arrow
        // keys' highlight types nothing. What the input method commits is
        // typed even while it composes: Korean commits a syllable as it
        // opens the next.
        if (entry != Entry::by_nav) {
            input.entered = take_typed(frame.typed, input.composing != nullptr || composed_);
        }
        input.editing = g.ActiveId == place.item;
        input.composing = input.editing ? input.composing : nullptr;
    }
    composed_ = input.composing != nullptr;
    // Its menu open, the field looks as it did, its selection shown.
    input.looks_edited = input.editing || menu_.is_open() || menu_asked_ != MenuAsked::no;
    return input;
}

TextField::Entry TextField::take_keyboard(const Place& place)
{
    ImGuiContext& g = *GImGui;
    ImGuiIO& io = g.IO;
    // Entered by a click, by Tab (or the program's own focus), or from the
    // arrow keys' highlight with Enter or Space. The toolkit activates what
    // Tab reaches as it does the highlight, keeping the state it can.
    const bool by_nav =
        g.ActiveId != place.item && g.NavActivateId == place.item &&
        ((g.NavActivateFlags & ImGuiActivateFlags_PreferInput) != 0 || g.NavInputSource == ImGuiInputSource_Keyboard);
    const bool tabbed_in = by_nav && (g.NavActivateFlags & ImGuiActivateFlags_TryToPreserveState) != 0;
    // Any button: the middle one pastes, the right one opens the menu.
    const bool clicked = place.hovered && (io.MouseClicked[0] || io.MouseClicked[1] || io.MouseClicked[2]);
    Entry entry = Entry::none;
    if (g.ActiveId != place.item && (clicked || by_nav)) {
        entry = tabbed_in ? Entry::tabbed : by_nav ? Entry::by_nav : Entry::clicked;
        grab_keyboard(place);
        if (entry != Entry::clicked || (io.KeyCtrl && io.MouseClicked[0])) {
            editor_.select_all(); // as the toolkit's own field does
        }
    }
    if (g.ActiveId == place.item && io.MouseClicked[0] && !place.hovered) {
        ImGui::ClearActiveID(); // a click elsewhere leaves the field
    }
    return entry;
}

void TextField::grab_keyboard(const Place& place)
{
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGui::SetActiveID(place.item, window);
    ImGui::SetFocusID(place.item, window);
    ImGui::FocusWindow(window);
    claim_keys(place);
    blink_.restart();
}

// The arrows, Home, End and Escape are the field's while it edits: the
// toolkit's keyboard navigation leaves them alone. Claimed each frame, as
// the toolkit keeps a key's owner only while it is held.
void TextField::claim_keys(const Place& place)
{
    GImGui->ActiveIdUsingNavDirMask |= (1 << ImGuiDir_Left) | (1 << ImGuiDir_Right);
    for (const ImGuiKey key : {ImGuiKey_Home, ImGuiKey_End, ImGuiKey_Escape}) {
        ImGui::SetKeyOwner(key, place.item);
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
        } else if (each.kind == Typed::Kind::delete_around) {
            delete_around(editor_, each.offset, each.count);
        } else {
            const KeyOutcome outcome = field_key(editor_, each.key, line);
            switch (outcome.command) {
            case FieldCommand::copy:
                clipboards_->offer(Clipboards::Which::clipboard, outcome.clipboard);
                break;
            case FieldCommand::paste:
                editor_.insert(clipboards_->text(Clipboards::Which::clipboard)); // byte for byte
                break;
            case FieldCommand::menu:
                menu_asked_ = MenuAsked::at_caret;
                return false; // what follows is the menu's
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
