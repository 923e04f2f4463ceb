#include <SDL.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <cctype>
#include <cstring>

#include "shell/key_modifiers.hpp"
#include "shell/wayland_window.hpp"

namespace {

// X keycodes are evdev codes plus 8; SDL's scancodes are USB positions.
struct NamedKey {
    SDL_Scancode scancode;
    unsigned keysym;
    unsigned keycode;
};

constexpr NamedKey named_keys[] = {
    {SDL_SCANCODE_RETURN, XKB_KEY_Return, 36},
    {SDL_SCANCODE_KP_ENTER, XKB_KEY_KP_Enter, 104},
    {SDL_SCANCODE_ESCAPE, XKB_KEY_Escape, 9},
    {SDL_SCANCODE_BACKSPACE, XKB_KEY_BackSpace, 22},
    {SDL_SCANCODE_TAB, XKB_KEY_Tab, 23},
    {SDL_SCANCODE_SPACE, XKB_KEY_space, 65},
    {SDL_SCANCODE_INSERT, XKB_KEY_Insert, 118},
    {SDL_SCANCODE_DELETE, XKB_KEY_Delete, 119},
    {SDL_SCANCODE_HOME, XKB_KEY_Home, 110},
    {SDL_SCANCODE_END, XKB_KEY_End, 115},
    {SDL_SCANCODE_PAGEUP, XKB_KEY_Prior, 112},
    {SDL_SCANCODE_PAGEDOWN, XKB_KEY_Next, 117},
    {SDL_SCANCODE_LEFT, XKB_KEY_Left, 113},
    {SDL_SCANCODE_UP, XKB_KEY_Up, 111},
    {SDL_SCANCODE_RIGHT, XKB_KEY_Right, 114},
    {SDL_SCANCODE_DOWN, XKB_KEY_Down, 116},
    {SDL_SCANCODE_LSHIFT, XKB_KEY_Shift_L, 50},
    {SDL_SCANCODE_RSHIFT, XKB_KEY_Shift_R, 62},
    {SDL_SCANCODE_LCTRL, XKB_KEY_Control_L, 37},
    {SDL_SCANCODE_RCTRL, XKB_KEY_Control_R, 105},
    {SDL_SCANCODE_LALT, XKB_KEY_Alt_L, 64},
    {SDL_SCANCODE_RALT, XKB_KEY_Alt_R, 108},
    {SDL_SCANCODE_LGUI, XKB_KEY_Super_L, 133},
    {SDL_SCANCODE_RGUI, XKB_KEY_Super_R, 134},
    {SDL_SCANCODE_CAPSLOCK, XKB_KEY_Caps_Lock, 66},
    {SDL_SCANCODE_KP_0, XKB_KEY_KP_Insert, 90}, // Orca's desktop-layout modifier
    {SDL_SCANCODE_MENU, XKB_KEY_Menu, 135},
    {SDL_SCANCODE_APPLICATION, XKB_KEY_Menu, 135},
};

// The letter rows and the digits, by position, as evdev numbers them.
constexpr const char* letter_rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr unsigned letter_row_starts[] = {24, 38, 52};

unsigned positional_keycode(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        return 10 + (scancode - SDL_SCANCODE_1);
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        return 67 + (scancode - SDL_SCANCODE_F1);
    }
    if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
        return 95 + (scancode - SDL_SCANCODE_F11);
    }
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        const char letter = static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
        for (int row = 0; row < 3; ++row) {
            if (const char* at = std::strchr(letter_rows[row], letter)) {
                return letter_row_starts[row] + static_cast<unsigned>(at - letter_rows[row]);
            }
        }
    }
    return 0;
}

} // namespace

namespace wayland {

KeyEvent key_event(const SDL_KeyboardEvent& key)
{
    KeyEvent event;
    event.press = key.type == SDL_KEYDOWN;
    event.modifiers = modifiers_of(key.keysym.mod);
    event.time_ms = key.timestamp;
    const SDL_Scancode scancode = key.keysym.scancode;
    event.keycode = positional_keycode(scancode);
    for (const NamedKey& named : named_keys) {
        if (named.scancode == scancode) {
            event.keysym = named.keysym;
            event.keycode = named.keycode;
        }
    }
    const SDL_Keycode symbol = key.keysym.sym;
    if (event.keysym == 0 && symbol >= 0x21 && symbol <= 0x7e) {
        // Latin keysyms are their characters; Shift picks the capital, as X's level does.
        event.keysym = static_cast<unsigned>((event.modifiers & 1u) ? std::toupper(symbol) : symbol);
    } else if (event.keysym == 0 && scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        event.keysym = XKB_KEY_F1 + (scancode - SDL_SCANCODE_F1);
    }
    if (event.keysym >= 0x20 && event.keysym <= 0x7e) {
        event.text = std::string(1, static_cast<char>(event.keysym));
    } else if (event.keysym != 0) {
        char name[64];
        if (xkb_keysym_get_name(event.keysym, name, sizeof name) > 0) {
            event.text = name;
        }
    }
    return event;
}

} // namespace wayland
