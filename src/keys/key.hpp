#pragma once

#include <string>

// A key as the window system reported it, the one form it keeps from the
// window to the field: told to assistive technology, sent to the input
// method, handed to the toolkit and to the field being edited.
struct Key {
    bool press = true;
    bool repeat = false;    // the keyboard's own repeat of a held key
    unsigned keysym = 0;    // X keysym, the layout's symbol with the whole state applied (Shift, AltGr's level)
    unsigned keycode = 0;   // X keycode (evdev's plus 8)
    unsigned state = 0;     // X modifier mask as the key changed, not counting itself
    unsigned modifiers = 0; // X modifier mask once it changed, as the program sees them
    unsigned time_ms = 0;
    std::string text{}; // UTF-8, what it types when no input method takes it

    bool operator==(const Key&) const = default;
};

// What assistive technology is told a key is called: a printable Latin
// key's character, any other key's keysym name ("Insert").
std::string name_of(unsigned keysym);
