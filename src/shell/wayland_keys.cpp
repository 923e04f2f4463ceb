#include <SDL.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <cctype>
#include <cstring>

#include "shell/key_modifiers.hpp"
#include "shell/named_keys.hpp"
#include "shell/wayland_window.hpp"

namespace {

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
    if (const NamedKey* named = named_key(scancode)) {
        event.keysym = named->keysym;
        event.keycode = named->keycode;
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
