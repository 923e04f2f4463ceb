/*
 * Translates keys between SDL scancodes and X keysyms through one fixed table, searched from the
 * top in both directions. Its order matters where a scancode or keysym appears twice, as the first
 * entry wins; letters and digits are worked out by arithmetic instead.
 */
#include "shell/named_keys.hpp"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

// X keycodes are evdev codes plus 8; SDL's scancodes are USB positions.
constexpr NamedKey named_keys[] = {
    {SDL_SCANCODE_RETURN, XKB_KEY_Return, 36},    {SDL_SCANCODE_KP_ENTER, XKB_KEY_KP_Enter, 104},
    {SDL_SCANCODE_ESCAPE, XKB_KEY_Escape, 9},     {SDL_SCANCODE_BACKSPACE, XKB_KEY_BackSpace, 22},
    {SDL_SCANCODE_TAB, XKB_KEY_Tab, 23},          {SDL_SCANCODE_TAB, XKB_KEY_ISO_Left_Tab, 23}, // Tab with Shift
    {SDL_SCANCODE_SPACE, XKB_KEY_space, 65},      {SDL_SCANCODE_INSERT, XKB_KEY_Insert, 118},
    {SDL_SCANCODE_DELETE, XKB_KEY_Delete, 119},   {SDL_SCANCODE_HOME, XKB_KEY_Home, 110},
    {SDL_SCANCODE_END, XKB_KEY_End, 115},         {SDL_SCANCODE_PAGEUP, XKB_KEY_Prior, 112},
    {SDL_SCANCODE_PAGEDOWN, XKB_KEY_Next, 117},   {SDL_SCANCODE_LEFT, XKB_KEY_Left, 113},
    {SDL_SCANCODE_UP, XKB_KEY_Up, 111},           {SDL_SCANCODE_RIGHT, XKB_KEY_Right, 114},
    {SDL_SCANCODE_DOWN, XKB_KEY_Down, 116},       {SDL_SCANCODE_LSHIFT, XKB_KEY_Shift_L, 50},
    {SDL_SCANCODE_RSHIFT, XKB_KEY_Shift_R, 62},   {SDL_SCANCODE_LCTRL, XKB_KEY_Control_L, 37},
    {SDL_SCANCODE_RCTRL, XKB_KEY_Control_R, 105}, {SDL_SCANCODE_LALT, XKB_KEY_Alt_L, 64},
    {SDL_SCANCODE_RALT, XKB_KEY_Alt_R, 108},      {SDL_SCANCODE_LGUI, XKB_KEY_Super_L, 133},
    {SDL_SCANCODE_RGUI, XKB_KEY_Super_R, 134},    {SDL_SCANCODE_CAPSLOCK, XKB_KEY_Caps_Lock, 66},
    {SDL_SCANCODE_KP_0, XKB_KEY_KP_Insert, 90}, // Orca's desktop-layout modifier
    {SDL_SCANCODE_MENU, XKB_KEY_Menu, 135},       {SDL_SCANCODE_APPLICATION, XKB_KEY_Menu, 135},
};

} // namespace

// Tab has two entries, and the plain one comes first, so Shift+Tab must be told apart by the
// caller. The pointer is into the static table and stays valid.
const NamedKey* named_key(SDL_Scancode scancode)
{
    for (const NamedKey& named : named_keys) {
        if (named.scancode == scancode) {
            return &named;
        }
    }
    return nullptr;
}

SDL_Scancode scancode_of(unsigned keysym)
{
    // Latin letters have their ASCII codes as keysyms, and SDL numbers the letter keys in
    // alphabetical order: c is 2 past a, so it gives SDL_SCANCODE_A + 2. Capitals give the same
    // key, and Shift is not reported.
    if (keysym >= 'a' && keysym <= 'z') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (keysym - 'a'));
    }
    if (keysym >= 'A' && keysym <= 'Z') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (keysym - 'A'));
    }
    if (keysym >= '1' && keysym <= '9') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (keysym - '1'));
    }
    // SDL puts 0 after 9, as on the keyboard's row, so it falls outside the run from 1.
    if (keysym == '0') {
        return SDL_SCANCODE_0;
    }
    // The Menu keysym is listed for two keys and gives SDL_SCANCODE_MENU, the earlier.
    for (const NamedKey& named : named_keys) {
        if (named.keysym == keysym) {
            return named.scancode;
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}
