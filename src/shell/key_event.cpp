/*
 * Turns the arguments of a GLFW key callback into a KeyEvent in X11's terms, looking the keysym up
 * through GLFW's own X display.
 */
#include "shell/key_event.hpp"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/XKBlib.h>

#include <cmath>

namespace {

unsigned x11_modifiers(int mods)
{
    unsigned mask = 0;
    mask |= (mods & GLFW_MOD_SHIFT) ? ShiftMask : 0;
    mask |= (mods & GLFW_MOD_CAPS_LOCK) ? LockMask : 0;
    mask |= (mods & GLFW_MOD_CONTROL) ? ControlMask : 0;
    mask |= (mods & GLFW_MOD_ALT) ? Mod1Mask : 0;
    mask |= (mods & GLFW_MOD_SUPER) ? Mod4Mask : 0;
    return mask;
}

} // namespace

KeyEvent key_event_of(int, int scancode, int action, int mods)
{
    KeyEvent event;
    // A repeat counts as a press, like the first one.
    event.press = action != GLFW_RELEASE;
    event.keycode = static_cast<unsigned>(scancode);
    event.modifiers = x11_modifiers(mods);
    // Milliseconds wrap at 2 to the 32nd, after about 49.7 days, so that the value fits:
    // 4294967301 becomes 5.
    event.time_ms = static_cast<unsigned>(std::fmod(glfwGetTime() * 1000, 4294967296.0));
    Display* display = glfwGetX11Display();
    if (display == nullptr || scancode <= 0) {
        return event;
    }
    // Only Shift picks the second level: the A key gives a, or A with Shift, whatever Caps Lock
    // says.
    const KeySym keysym =
        XkbKeycodeToKeysym(display, static_cast<KeyCode>(scancode), 0, (mods & GLFW_MOD_SHIFT) ? 1 : 0);
    event.keysym = static_cast<unsigned>(keysym);
    // A printable Latin-1 key gives its character; others their name.
    if (keysym >= 0x20 && keysym <= 0x7e) {
        event.text = std::string(1, static_cast<char>(keysym));
    } else if (const char* name = XKeysymToString(keysym)) {
        event.text = name;
    }
    return event;
}
