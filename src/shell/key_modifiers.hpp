#pragma once

#include <SDL_keycode.h>

#include "keys/keysyms.hpp"

// X's modifier masks for SDL's, as keys carry them to the field and to
// assistive technology on every window system.
inline unsigned modifiers_of(Uint16 mod)
{
    unsigned mask = 0;
    mask |= (mod & KMOD_SHIFT) ? modifier::shift : 0u;
    mask |= (mod & KMOD_CAPS) ? modifier::lock : 0u;
    mask |= (mod & KMOD_CTRL) ? modifier::control : 0u;
    mask |= (mod & KMOD_ALT) ? modifier::alt : 0u;
    mask |= (mod & KMOD_GUI) ? modifier::super : 0u;
    return mask;
}
