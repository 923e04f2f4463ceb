/*
 * Decides what text a key types: the keysym form converts to a character and hands over to the
 * character form, which checks modifiers and typeable before encoding.
 */
#include "keys/typed_text.hpp"

#include <xkbcommon/xkbcommon.h>

#include "keys/keysyms.hpp"

bool typeable(char32_t character)
{
    return character >= 0x20 && character != 0x7f && !(character >= 0xd800 && character <= 0xdfff) &&
           character <= 0x10ffff;
}

std::string typed_by_character(char32_t character, unsigned state)
{
    if ((state & (modifier::control | modifier::alt)) || !typeable(character)) {
        return {};
    }
    char utf8[8] = {};
    // The length counts the closing zero: "a" gives 2.
    if (xkb_keysym_to_utf8(xkb_utf32_to_keysym(character), utf8, sizeof utf8) <= 1) {
        return {};
    }
    return utf8;
}

std::string typed_by_keysym(unsigned keysym, unsigned state)
{
    // A keysym without a character converts to 0, which typeable refuses.
    return typed_by_character(xkb_keysym_to_utf32(keysym), state);
}
