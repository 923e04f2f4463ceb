#pragma once

#include <string>

#include "shell/native_window.hpp"

struct SDL_Window;
struct SDL_GLContextState;
typedef SDL_GLContextState* SDL_GLContext;

// A window with its OpenGL context, hidden, on the first window system
// that gives one: Wayland where the session is Wayland, else X11.
struct OpenedWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    NativeWindow native;
    std::string error; // why there is none, when window is null
};

// The name the desktop knows the program by: the launcher's file name,
// the Wayland app_id and the X11 WM_CLASS alike.
inline constexpr const char* desktop_id = "org.chorely.Chorely";

// Initialises SDL's video and opens the window, `width` x `height` window
// units. A window system that fails (no compositor, a runtime folder it
// cannot use, no OpenGL there) is left quietly for the next.
// `own_input_method`: the program talks to an input method framework itself
// on X11, so SDL opens no X input method at all (the X server's own compose
// would take dead keys before the framework sees them).
OpenedWindow open_window(const std::string& title, int width, int height, bool own_input_method);
