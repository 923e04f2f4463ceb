#pragma once

// The X keysyms and modifier masks the program acts on. Keys are named by keysym on every
// window system, as input methods and assistive technology name them: X11
// sends them, and the Wayland path makes them from the keyboard's keymap.
namespace keysym {

inline constexpr unsigned space = 0x0020;
inline constexpr unsigned backspace = 0xff08;
inline constexpr unsigned tab = 0xff09;
inline constexpr unsigned left_tab = 0xfe20; // Shift+Tab on most layouts
inline constexpr unsigned enter = 0xff0d;
inline constexpr unsigned escape = 0xff1b;
inline constexpr unsigned home = 0xff50;
inline constexpr unsigned left = 0xff51;
inline constexpr unsigned up = 0xff52;
inline constexpr unsigned right = 0xff53;
inline constexpr unsigned down = 0xff54;
inline constexpr unsigned page_up = 0xff55;
inline constexpr unsigned page_down = 0xff56;
inline constexpr unsigned end = 0xff57;
inline constexpr unsigned insert = 0xff63;
inline constexpr unsigned menu = 0xff67;
inline constexpr unsigned f10 = 0xffc7;
inline constexpr unsigned keypad_enter = 0xff8d;
inline constexpr unsigned keypad_home = 0xff95;
inline constexpr unsigned keypad_left = 0xff96;
inline constexpr unsigned keypad_up = 0xff97;
inline constexpr unsigned keypad_right = 0xff98;
inline constexpr unsigned keypad_down = 0xff99;
inline constexpr unsigned keypad_end = 0xff9c;
inline constexpr unsigned keypad_insert = 0xff9e;
inline constexpr unsigned keypad_delete = 0xff9f;
inline constexpr unsigned shift_left = 0xffe1;
inline constexpr unsigned shift_right = 0xffe2;
inline constexpr unsigned control_left = 0xffe3;
inline constexpr unsigned control_right = 0xffe4;
inline constexpr unsigned alt_left = 0xffe9;
inline constexpr unsigned alt_right = 0xffea;
inline constexpr unsigned super_left = 0xffeb;
inline constexpr unsigned super_right = 0xffec;
inline constexpr unsigned delete_ = 0xffff;

// Latin letters are their ASCII codes; a shortcut is the same letter
// whether Shift or Caps Lock made it a capital.
constexpr unsigned lower(unsigned sym)
{
    return sym >= 'A' && sym <= 'Z' ? sym + ('a' - 'A') : sym;
}

// Keys that move the keyboard to another widget, or submit or leave a
// field, or open a field's menu: what follows them belongs to wherever the
// keyboard is next.
constexpr bool moves_focus(unsigned sym)
{
    return sym == tab || sym == left_tab || sym == enter || sym == keypad_enter || sym == escape || sym == menu ||
           sym == f10;
}

} // namespace keysym

// X modifier masks, as keys carry them on every window system.
namespace modifier {
inline constexpr unsigned shift = 1;
inline constexpr unsigned lock = 2;
inline constexpr unsigned control = 4;
inline constexpr unsigned alt = 8;
inline constexpr unsigned super = 64;
} // namespace modifier
