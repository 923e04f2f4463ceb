#include "shell/wayland_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client.h>

namespace wayland {

bool is_wayland(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND;
}

void keep_typed_text(SDL_Window* window)
{
    if (is_wayland(window)) {
        SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
    }
}

Connection::Connection(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND) {
        display_ = info.info.wl.display;
    }
}

WindowConnection::Watch Connection::prepare()
{
    if (!display_) {
        return {};
    }
    // What the frame asked of the compositor goes out before the sleep, or
    // its answer would never come.
    wl_display_flush(display_);
    if (wl_display_prepare_read(display_) != 0) {
        return {.fd = -1, .queued = true}; // events already read wait to be dispatched by SDL
    }
    reading_ = true;
    return {.fd = wl_display_get_fd(display_), .queued = false};
}

void Connection::finish(bool readable)
{
    if (!reading_) {
        return;
    }
    reading_ = false;
    if (readable) {
        wl_display_read_events(display_); // SDL dispatches them when it pumps
    } else {
        wl_display_cancel_read(display_);
    }
}

} // namespace wayland
