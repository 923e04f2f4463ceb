#include "shell/x11_icon.hpp"

#include <X11/Xatom.h>

#include "icon/window_icon.hpp"

void set_x11_icon(Display* display, Window window)
{
    const std::vector<unsigned long> icon = net_wm_icon();
    // Format 32 takes one long per item, whatever the size of a long.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}
