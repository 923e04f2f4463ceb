#pragma once

#include <X11/Xlib.h>

// Puts the program's icon on an X11 window (_NET_WM_ICON), at every size it
// is drawn at, for window managers and task bars that read it from there.
void set_x11_icon(Display* display, Window window);
