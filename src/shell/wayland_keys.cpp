#include <SDL3/SDL.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cctype>
#include <cstring>
#include <string>

#include "keys/typed_text.hpp"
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

// The scancode SDL names a symbol after, for the keys that type no
// character (their symbols are their scancodes) and the control characters
// Enter, Tab, Backspace, Escape and Delete.
SDL_Scancode named_scancode_of(SDL_Keycode symbol)
{
    switch (symbol) {
    case SDLK_RETURN:
        return SDL_SCANCODE_RETURN;
    case SDLK_TAB:
        return SDL_SCANCODE_TAB;
    case SDLK_BACKSPACE:
        return SDL_SCANCODE_BACKSPACE;
    case SDLK_ESCAPE:
        return SDL_SCANCODE_ESCAPE;
    case SDLK_DELETE:
        return SDL_SCANCODE_DELETE;
    case SDLK_SPACE:
        return SDL_SCANCODE_SPACE;
    default:
        return (symbol & SDLK_SCANCODE_MASK) ? static_cast<SDL_Scancode>(symbol & ~SDLK_SCANCODE_MASK)
                                             : SDL_SCANCODE_UNKNOWN;
    }
}

} // namespace

namespace wayland {

Key key_of(const SDL_KeyboardEvent& key)
{
    Key event;
    event.press = key.down;
    event.repeat = key.repeat;
    event.state = event.modifiers = modifiers_of(key.mod);
    event.time_ms = static_cast<unsigned>(SDL_NS_TO_MS(key.timestamp));
    const SDL_Scancode scancode = key.scancode;
    event.keycode = positional_keycode(scancode);
    if (const NamedKey* named = named_key(scancode)) {
        event.keycode = named->keycode;
    }
    // The symbol the keymap gives the key, rather than its place: a keymap
    // of a virtual keyboard's own (a typing tool's, a remote desktop's) puts
    // any symbol on any key.
    const SDL_Keycode symbol = key.key;
    if (const NamedKey* named = named_key(named_scancode_of(symbol))) {
        event.keysym = named->keysym;
    } else if (symbol >= 0x21 && symbol <= 0x7e) {
        // Latin keysyms are their characters; Shift picks the capital, as X's level does.
        event.keysym = static_cast<unsigned>((event.modifiers & 1u) ? std::toupper(static_cast<int>(symbol)) : symbol);
    } else if (symbol >= SDLK_F1 && symbol <= SDLK_F12) {
        event.keysym = XKB_KEY_F1 + (symbol - SDLK_F1);
    }
    if (key.down) {
        // Characters are their own keycodes; the keys that type none carry
        // the scancode mask, which puts them past Unicode.
        event.text = typed_by_character(SDL_GetKeyFromScancode(key.scancode, key.mod, false), event.state);
    }
    return event;
}

} // namespace wayland
