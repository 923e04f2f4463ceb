#pragma once

struct SDL_Window;
struct _XDisplay;
struct wl_display;
struct wl_surface;

// The window system under the SDL window, asked once when the window opens
// and passed to whatever speaks to it directly: the answer never changes
// while the window lives.
struct NativeWindow {
    enum class System { x11, wayland, other };
    System system = System::other;
    _XDisplay* x_display = nullptr;
    unsigned long x_window = 0;
    wl_display* wayland_display = nullptr;
    wl_surface* wayland_surface = nullptr;

    bool on_x11() const { return system == System::x11; }
    bool on_wayland() const { return system == System::wayland; }
};

NativeWindow native_window_of(SDL_Window* window);
