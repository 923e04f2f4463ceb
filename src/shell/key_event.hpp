#pragma once

#include "shell/shell_app.hpp"

struct GLFWwindow;

// A GLFW key event as the X server described it: keysym, hardware code,
// modifier mask and name, as assistive technology expects them.
KeyEvent key_event_of(int key, int scancode, int action, int mods);
