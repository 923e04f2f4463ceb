#pragma once

#include <imgui.h>

#include "keys/keysyms.hpp"

// The keys of the toolkit's map as a headless keyboard sends them: to the
// toolkit by their places in io.KeysDown, to the field by their keysyms.
namespace toolkit_keys {

// Key indices for io.KeysDown: the harness is its own keyboard backend, the
// keys of the toolkit's map apart from any character.
inline int index(ImGuiKey key)
{
    return 256 + static_cast<int>(key);
}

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
    case ImGuiKey_KeyPadEnter:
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

// Past the map: the first place free for other keys (the modifiers).
inline constexpr int first_free = 256 + ImGuiKey_COUNT;

} // namespace toolkit_keys
