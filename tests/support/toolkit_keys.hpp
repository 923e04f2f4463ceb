#pragma once

#include <imgui.h>

#include "keys/keysyms.hpp"

// The toolkit's keys as a headless keyboard sends them: by their keysyms,
// as the window does.
namespace toolkit_keys {

// The keysym each key of the toolkit's map sends on a US layout.
inline unsigned keysym_of(ImGuiKey key)
{
    switch (key) {
    case ImGuiKey_Tab:
        return keysym::tab;
    case ImGuiKey_LeftArrow:
        return keysym::left;
    case ImGuiKey_RightArrow:
        return keysym::right;
    case ImGuiKey_UpArrow:
        return keysym::up;
    case ImGuiKey_DownArrow:
        return keysym::down;
    case ImGuiKey_PageUp:
        return keysym::page_up;
    case ImGuiKey_PageDown:
        return keysym::page_down;
    case ImGuiKey_Home:
        return keysym::home;
    case ImGuiKey_End:
        return keysym::end;
    case ImGuiKey_Insert:
        return keysym::insert;
    case ImGuiKey_Delete:
        return keysym::delete_;
    case ImGuiKey_Backspace:
        return keysym::backspace;
    case ImGuiKey_Space:
        return keysym::space;
    case ImGuiKey_Enter:
        return keysym::enter;
    case ImGuiKey_Escape:
        return keysym::escape;
    case ImGuiKey_LeftShift:
        return keysym::shift_left;
    case ImGuiKey_KeypadEnter:
        return keysym::keypad_enter;
    case ImGuiKey_A:
        return 'a';
    case ImGuiKey_C:
        return 'c';
    case ImGuiKey_V:
        return 'v';
    case ImGuiKey_X:
        return 'x';
    case ImGuiKey_Y:
        return 'y';
    case ImGuiKey_Z:
        return 'z';
    default:
        return 0;
    }
}

} // namespace toolkit_keys
