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
}

void FramePresenter::show(const PixelRect& part, int height)
{
    if (!copy_part_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // GLX counts rows from the bottom.
    copy_part_(display_, drawable_, part.x0, height - part.y1, part.width(), part.height());
}
