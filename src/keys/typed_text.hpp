#pragma once

#include <string>

// What a key types, the one rule for every way a key arrives: the X
// server's keysym, the keymap's character on Wayland, a key an input method
// hands back, and the text a field takes. Control and Alt make a key a
// shortcut, which types nothing; the control characters some keys carry
// (Tab, Enter, Backspace, Escape, Delete) are not text.

// A character typing may insert: none of the control characters, nor what
// UTF-8 cannot hold (a surrogate, anything past U+10FFFF).
bool typeable(char32_t character);

// The text, UTF-8, a key types with the X modifier mask `state` held, the
// key known by its character or by its X keysym; empty when it types
// nothing.
std::string typed_by_character(char32_t character, unsigned state);
std::string typed_by_keysym(unsigned keysym, unsigned state);
