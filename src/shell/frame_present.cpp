#include "shell/frame_present.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string_view>

namespace {

bool listed(const char* extensions, std::string_view name)
{
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const auto end = rest.find(' ');
        if (rest.substr(0, end) == name) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

// A window resized just as Mesa looked at its size leaves the back buffer
// and the window of different sizes until the next swap; a copy can then
// reach past the buffer, and the X server refuses it. Xlib's own handler
// would end the program for that: a refused copy only costs a frame.
bool copying = false;
bool copy_refused = false;
XErrorHandler handler_before = nullptr;

int on_x_error(Display* display, XErrorEvent* error)
{
    if (copying) {
        copy_refused = true;
        return 0;
    }
    return handler_before ? handler_before(display, error) : 0;
}

template <typename Function> Function gl_function(const char* name)
{
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

} // namespace

FramePresenter::FramePresenter(SDL_Window* window) : window_(window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // Only on GLX, with the current context's own drawable: SDL may have
    // made its context through EGL instead.
    using CurrentDrawable = unsigned long (*)();
    using Extensions = const char* (*)(void* display, int screen);
    const auto current_drawable = gl_function<CurrentDrawable>("glXGetCurrentDrawable");
    const auto extensions = gl_function<Extensions>("glXQueryExtensionsString");
    if (!current_drawable || !extensions || current_drawable() == 0) {
        return;
    }
    display_ = info.info.x11.display;
    drawable_ = current_drawable();
    if (listed(extensions(display_, DefaultScreen(info.info.x11.display)), "GLX_MESA_copy_sub_buffer")) {
        copy_part_ = gl_function<CopyPart>("glXCopySubBufferMESA");
    }
    if (copy_part_ && !handler_before) {
        handler_before = XSetErrorHandler(on_x_error);
    }
    SDL_GL_GetDrawableSize(window, &width_, &height_);
}

bool FramePresenter::holds_what_is_shown(int width, int height)
{
    if (!copy_part_) {
        return false;
    }
    if (width == width_ && height == height_) {
        return true;
    }
    // Mesa's GLX looks at the window's size again only after a swap: a
    // frame drawn for a new size would go to a buffer of the old one, and
    // its copy would reach past it (the X server refuses that). The swap
    // shows the back buffer, which is what the window showed, and the
    // buffer comes back at the new size, to be drawn whole.
    SDL_GL_SwapWindow(window_);
    width_ = width;
    height_ = height;
    return false;
}

bool FramePresenter::show(const PixelRect& part, int height)
{
    if (!copy_part_) {
        SDL_GL_SwapWindow(window_);
        return true;
    }
    copying = true;
    copy_refused = false;
    // GLX counts rows from the bottom.
    copy_part_(display_, drawable_, part.x0, height - part.y1, part.width(), part.height());
    XSync(static_cast<Display*>(display_), False); // any refusal arrives now
    copying = false;
    if (!copy_refused) {
        refused_in_a_row_ = 0;
        return true;
    }
    width_ = -1; // swap before the next frame, which then has a buffer of the window's size
    if (++refused_in_a_row_ == 2) {
        copy_part_ = nullptr; // not a passing resize: swaps from now on
    }
    return false;
}
