/*
 * Translates keysyms in three steps: letter case is folded, runs of consecutive codes are mapped
 * by their distance from the first, and the rest goes through a table in which several keysyms may
 * share one toolkit key.
 */
#include "frame/toolkit_keys.hpp"

#include "keys/keysyms.hpp"

ImGuiKey toolkit_key(unsigned sym)
{
    // Shift+A arrives as 'A', while the range below knows only 'a' to 'z'.
    sym = keysym::lower(sym);
    if (sym >= 'a' && sym <= 'z') {
        // Works because both the keysyms and the toolkit's letters are consecutive: 'c' is 2 past
        // 'a' and gives ImGuiKey_C.
        return static_cast<ImGuiKey>(ImGuiKey_A + (sym - 'a'));
    }
    if (sym >= '0' && sym <= '9') {
        return static_cast<ImGuiKey>(ImGuiKey_0 + (sym - '0'));
    }
    constexpr unsigned f1 = 0xffbe;
    // Twelve keys from 0xffbe to 0xffc9: 0xffc2 is 4 past the first and gives F5, while 0xffca
    // falls through to the table and gives ImGuiKey_None.
    if (sym >= f1 && sym < f1 + 12) {
        return static_cast<ImGuiKey>(ImGuiKey_F1 + (sym - f1));
    }
    switch (sym) {
    case keysym::tab:
    // X has a keysym of its own for Tab with Shift held; the toolkit has one Tab and tells the two
    // apart by the modifier.
    case keysym::left_tab:
        return ImGuiKey_Tab;
    case keysym::left:
    case keysym::keypad_left:
        return ImGuiKey_LeftArrow;
    case keysym::right:
    case keysym::keypad_right:
        return ImGuiKey_RightArrow;
    case keysym::up:
    case keysym::keypad_up:
        return ImGuiKey_UpArrow;
    case keysym::down:
    case keysym::keypad_down:
        return ImGuiKey_DownArrow;
    case keysym::page_up:
        return ImGuiKey_PageUp;
    case keysym::page_down:
        return ImGuiKey_PageDown;
    case keysym::home:
    case keysym::keypad_home:
        return ImGuiKey_Home;
    case keysym::end:
    case keysym::keypad_end:
        return ImGuiKey_End;
    case keysym::insert:
    case keysym::keypad_insert:
        return ImGuiKey_Insert;
    case keysym::delete_:
    case keysym::keypad_delete:
        return ImGuiKey_Delete;
    case keysym::backspace:
        return ImGuiKey_Backspace;
    case keysym::space:
        return ImGuiKey_Space;
    case keysym::enter:
        return ImGuiKey_Enter;
    case keysym::keypad_enter:
        return ImGuiKey_KeypadEnter;
    case keysym::escape:
        return ImGuiKey_Escape;
    case keysym::menu:
        return ImGuiKey_Menu;
    case keysym::shift_left:
        return ImGuiKey_LeftShift;
    case keysym::shift_right:
        return ImGuiKey_RightShift;
    case keysym::control_left:
        return ImGuiKey_LeftCtrl;
    case keysym::control_right:
        return ImGuiKey_RightCtrl;
    case keysym::alt_left:
        return ImGuiKey_LeftAlt;
    case keysym::alt_right:
        return ImGuiKey_RightAlt;
    case keysym::super_left:
        return ImGuiKey_LeftSuper;
    case keysym::super_right:
        return ImGuiKey_RightSuper;
    default:
        return ImGuiKey_None;
    }
}

bool types_character(ImGuiKey key)
{
    // Space is not included, though it types a character too.
    return (key >= ImGuiKey_A && key <= ImGuiKey_Z) || (key >= ImGuiKey_0 && key <= ImGuiKey_9);
}
