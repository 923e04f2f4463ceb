#pragma once

#include <SDL3/SDL_keycode.h>

#include "keys/keysyms.hpp"

// X's modifier masks for SDL's, as keys carry them to the field and to
// assistive technology on every window system.
inline unsigned modifiers_of(SDL_Keymod mod)
{
    unsigned mask = 0;
    mask |= (mod & SDL_KMOD_SHIFT) ? modifier::shift : 0u;
    mask |= (mod & SDL_KMOD_CAPS) ? modifier::lock : 0u;
    mask |= (mod & SDL_KMOD_CTRL) ? modifier::control : 0u;
    mask |= (mod & SDL_KMOD_ALT) ? modifier::alt : 0u;
    mask |= (mod & SDL_KMOD_GUI) ? modifier::super : 0u;
    return mask;
}
