/*
 * Turns a keysym and modifier mask into UTF-8 through xkbcommon, whose returned length counts the
 * closing zero, so 1 or less means no text.
 */
#include "ime/typed_by.hpp"

#include <xkbcommon/xkbcommon.h>

#include "keys/keysyms.hpp"

namespace ime {

std::string typed_by(unsigned keysym, unsigned state)
{
    if (state & (modifier::control | modifier::alt)) {
        return {};
    }
    const char32_t codepoint = xkb_keysym_to_utf32(keysym);
    char utf8[8] = {};
    if (codepoint < 0x20 || codepoint == 0x7f || xkb_keysym_to_utf8(keysym, utf8, sizeof utf8) <= 1) {
        return {};
    }
    return utf8;
}

} // namespace ime
