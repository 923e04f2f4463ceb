#include "widgets/text_field_place.hpp"

// The field's context menu: what each item can do now, and what it does.
// The field keeps the keyboard while the menu shows, and has it back once
// the menu closes, whichever way.
void TextField::show_menu(const Place& place, const Line& line, const Frame& frame, const FieldAccess& access)
{
    // It opens at the caret from the keyboard, at the pointer from the mouse.
    if (menu_asked_ != MenuAsked::no) {
        const bool at_caret = menu_asked_ == MenuAsked::at_caret;
        const ImGuiContext& g = *GImGui;
        menu_.open(at_caret ? ImVec2(line.caret_x, line.origin.y + g.FontSize + g.Style.FramePadding.y) : g.IO.MousePos,
                   at_caret);
        menu_asked_ = MenuAsked::no;
        can_paste_ = !clipboards_->text(Clipboards::Which::clipboard).empty();
    }
    if (!menu_.is_open()) {
        if (GImGui->ActiveId == place.item) {
            offer_selection();
        }
        return;
    }
    const bool selection = editor_.has_selection();
    const bool all_selected = editor_.selection_start() == 0 && editor_.selection_end() == editor_.bounds().size();
    const MenuChoices can{.undo = editor_.can_undo(),
                          .redo = editor_.can_redo(),
                          .cut = selection,
                          .copy = selection,
                          .paste = can_paste_,
                          .delete_selection = selection,
                          .select_all = editor_.bounds().size() > 0 && !all_selected};
    const FieldMenu::Outcome outcome =
        menu_.show("menu", can, frame.typed, frame.window_focused, access.frame, access.key);
    if (outcome.chosen) {
        carry_out(*outcome.chosen);
    }
    if (outcome.closed) {
        grab_keyboard(place);
    }
}

void TextField::carry_out(FieldAction action)
{
    switch (action) {
    case FieldAction::undo:
        editor_.undo();
        break;
    case FieldAction::redo:
        editor_.redo();
        break;
    case FieldAction::cut:
    case FieldAction::copy:
        clipboards_->offer(Clipboards::Which::clipboard, editor_.selected());
        if (action == FieldAction::cut) {
            editor_.delete_selection();
        }
        break;
    case FieldAction::paste:
        editor_.insert(clipboards_->text(Clipboards::Which::clipboard));
        break;
    case FieldAction::delete_selection:
        editor_.delete_selection();
        break;
    case FieldAction::select_all:
        editor_.select_all();
        break;
    }
}
