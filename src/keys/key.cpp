/*
 * Names a key: keysyms 0x20 to 0x7e equal their ASCII codes, so 0x41 casts to "A"; xkbcommon names
 * the others, and 0 gives an empty string.
 */
#include "keys/key.hpp"

#include <xkbcommon/xkbcommon.h>

std::string name_of(unsigned keysym)
{
    if (keysym >= 0x20 && keysym <= 0x7e) {
        return std::string(1, static_cast<char>(keysym));
    }
    char name[64];
    if (keysym != 0 && xkb_keysym_get_name(keysym, name, sizeof name) > 0) {
        return name;
    }
    return {};
}
