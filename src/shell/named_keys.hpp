#pragma once

#include <SDL3/SDL_scancode.h>

// The keys the window names for the toolkit, assistive technology and input
// methods: SDL's scancode, the X keysym and the X keycode of each.
struct NamedKey {
    SDL_Scancode scancode;
    unsigned keysym;
    unsigned keycode; // evdev's code plus 8
};

// The named key at `scancode`, or null.
const NamedKey* named_key(SDL_Scancode scancode);

// The key a keysym is typed with, for a key an input method hands back:
// the named keys, the letters, the digits and space.
SDL_Scancode scancode_of(unsigned keysym);
