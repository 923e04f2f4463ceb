/*
 * Reads the X11 or Wayland handles from the SDL window's properties and tells the system by which
 * display pointer is there. With neither, the result stays at other with null handles.
 */
#include "shell/native_window.hpp"

#include <SDL3/SDL.h>

NativeWindow native_window_of(SDL_Window* window)
{
    NativeWindow native;
    const SDL_PropertiesID properties = SDL_GetWindowProperties(window);
    // SDL sets only the properties of the video driver in use, so a missing one, read as null,
    // rules that system out.
    if (auto* display = SDL_GetPointerProperty(properties, SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr)) {
        native.system = NativeWindow::System::x11;
        native.x_display = static_cast<_XDisplay*>(display);
        native.x_window =
            static_cast<unsigned long>(SDL_GetNumberProperty(properties, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0));
    } else if (auto* display = SDL_GetPointerProperty(properties, SDL_PROP_WINDOW_WAYLAND_DISPLAY_POINTER, nullptr)) {
        native.system = NativeWindow::System::wayland;
        native.wayland_display = static_cast<wl_display*>(display);
        native.wayland_surface = static_cast<wl_surface*>(
            SDL_GetPointerProperty(properties, SDL_PROP_WINDOW_WAYLAND_SURFACE_POINTER, nullptr));
    }
    return native;
}
